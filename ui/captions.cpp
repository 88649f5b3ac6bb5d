// The panels' titles as data: where each stands and what it says.
#include "ui/captions.h"

namespace {

// In the order the paint pass writes them.
// clang-format off
constexpr Caption titles[] = {
  {5,   5,   {"Bildschirmanzeige:", "Screen-infos in:"}},
  {305, 5,   {"Initialisierung:", "Initialization:"}},
  {5,   145, {"Extras:", "Extras:"}},
};
// clang-format on

}  // namespace

TableRows<Caption> panelTitles() {
  return rowsOf(titles);
}
