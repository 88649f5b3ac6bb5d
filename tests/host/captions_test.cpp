// The captions without a window: the panels' titles where the reference puts them, and each
// drop-down list's caption beside it, the one a person reads there, since that caption is also
// the name a screen reader speaks for the list.
#include <gtest/gtest.h>

#include <string>

#include "settings/settings.h"
#include "tests/common/window_reference.h"
#include "ui/captions.h"
#include "ui/controls.h"

namespace {

TEST(Captions, PanelTitlesMatchTheWindowsReference) {
  const Caption* title = panelTitles().begin();
  for (const ReferenceCaption& expected : referencePanelTitles) {
    ASSERT_NE(panelTitles().end(), title) << "no title " << expected.text[0];
    SCOPED_TRACE(expected.text[0]);
    EXPECT_EQ(expected.x, title->x);
    EXPECT_EQ(expected.y, title->y);
    for (int column = 0; column < 2; ++column)
      EXPECT_EQ(std::string(expected.text[column]), title->text[column]);
    ++title;
  }
  EXPECT_EQ(panelTitles().end(), title) << "a title the reference does not have";
}

TEST(Captions, HaveBothTexts) {
  for (const Caption& title : panelTitles()) {
    for (const char* text : title.text) {
      ASSERT_NE(nullptr, text);
      EXPECT_NE('\0', text[0]) << title.text[0];
    }
  }
}

// Beside: the caption begins within 10 pixels right of the list's closed field and its top lies
// within that field's 20 rows, in both languages and all six display orders.
TEST(Captions, StandBesideTheListTheyLabel) {
  constexpr int closedListHeightPx = 20;
  for (const ControlRow& row : controlCatalogue) {
    if (row.list == nullptr) continue;
    for (int column = 0; column < 2; ++column) {
      for (int order = 0; order < displayOrderCount; ++order) {
        const std::string where =
            std::string(row.list->caption[column]) + ", order " + std::to_string(order);
        const int gap = row.list->captionX - (row.x[column] + row.width[column]);
        EXPECT_GE(gap, 0) << where;
        EXPECT_LE(gap, 10) << where;
        const int below = listCaptionY(row, order) - controlY(row, order);
        EXPECT_GE(below, 0) << where;
        EXPECT_LT(below, closedListHeightPx) << where;
      }
    }
  }
}

}  // namespace
