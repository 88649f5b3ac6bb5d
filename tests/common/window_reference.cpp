// What follows from the window's reference without a window: captions, list entries, the Tab ring.
#include "tests/common/window_reference.h"

#include <cstdio>

namespace {

// Three characters, blanks before the digits: "  8", " 60", "100".
void threeWide(int number, ReferenceEntryText& text) {
  std::snprintf(text, sizeof text, "%3d", number);
}

void copy(const char* from, ReferenceEntryText& text) {
  std::snprintf(text, sizeof text, "%s", from);
}

}  // namespace

std::vector<ReferenceCaption> referenceCaptions() {
  std::vector<ReferenceCaption> captions(std::begin(referencePanelTitles),
                                         std::end(referencePanelTitles));
  // Only list controls add a caption, after the panel titles and in creation order.
  for (const ReferenceControl& control : referenceControls)
    if (isReferenceList(control))
      captions.push_back({
          control.list->captionX,
          control.list->captionY,
          control.name,
          {control.list->caption[0], control.list->caption[1]}
      });
  return captions;
}

void referenceEntryInto(const ReferenceList* list, size_t index, int column,
                        ReferenceEntryText& text) {
  // A null list leaves the text empty rather than holding earlier contents.
  text[0] = '\0';
  if (list == nullptr) return;
  // Fixed texts come first, and later indices count numbers. For the refresh list (1 text, from 60
  // in steps of 5), index 3 gives number 2, so 60 + 2 * 5 = 70, shown as " 70".
  if (index < list->textCount) return copy(list->texts[index][column], text);
  const int number = static_cast<int>(index - list->textCount);
  threeWide(list->firstNumber + number * list->numberStep, text);
}

size_t referenceTabSuccessor(size_t index) {
  size_t next = index;
  // The modulo wraps from the last control back to the first. Controls with inTabRing false, such
  // as orderButton, are skipped.
  do next = (next + 1) % referenceControlCount;
  while (!referenceControls[next].inTabRing);
  return next;
}

std::vector<size_t> referenceTabCycleFrom(size_t from) {
  std::vector<size_t> cycle;
  size_t at = from;
  // Steps before pushing, so the cycle ends with `from` rather than starting with it. `from` must
  // be in the ring, or the loop never comes back to it.
  do {
    at = referenceTabSuccessor(at);
    cycle.push_back(at);
  } while (at != from);
  return cycle;
}
