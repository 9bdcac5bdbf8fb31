// The four colour sets of jerseys on a component with the jersey fields (the shop's jersey
// page, the match's jersey pass): entry 0 of each other colour is its own kit, and entries 1
// up are blue's shared designs, as far as both sets reach, so sets of unequal length are
// never overrun.
#pragma once

#include <algorithm>
#include <array>
#include <utility>

namespace game::shop {

template <class Jerseys>
void rebuildJerseySets(Jerseys& j) {
  const std::array<std::pair<decltype(&j.Red_formalar), decltype(&j.Red_forma1)>, 3> others = {
      {{&j.Red_formalar, &j.Red_forma1}, {&j.Green_formalar, &j.Green_forma1}, {&j.Yellow_formalar, &j.Yellow_forma1}}};
  for (auto [kits, own] : others) {
    if (!kits->empty()) (*kits)[0] = *own;
    for (size_t i = 1; i < std::min(kits->size(), j.Blue_formalar.size()); ++i) (*kits)[i] = j.Blue_formalar[i];
  }
}

}  // namespace game::shop
