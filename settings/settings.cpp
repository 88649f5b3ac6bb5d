// The settings record's storage, defaults and display-order lookup.
#include "settings/settings.h"

#include "settings/fields.h"

Settings settings;
int32_t refreshStepCount;

int32_t orderRowY(int32_t order, OrderItem item) {
  if (item == OrderItem::none) return 0;
  // The shift picks the item's 4-bit field and the mask its row number 1-3: order 0 (0x123) gives
  // the clock (0x12 & 3) = 2, so y 85.
  return rowY[(orderCodes[order] >> static_cast<int>(item)) & 3];
}

Settings defaultSettings(int32_t language) {
  Settings record{};
  for (const FieldRow& row : fieldRows) record.*row.member = row.defaultValue;
  record.language = language;
  return record;
}

void applyDefaults() {
  settings = defaultSettings(settings.language);
}
