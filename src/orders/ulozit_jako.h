// Save order as and save assembly as: the current order (with its assemblies, items
// and materials) or the current assembly copied under a name the user types.
#pragma once

#include "platform/db.h"
#include "store/database_store.h"

#include <QString>

namespace orders {

inline constexpr int kMaxDelkaZakazkyJako = 50;
inline constexpr int kMaxDelkaSestavyJako = 7;

// The order menu's "Uložit j&ako...": asks for the name until it is valid or cancelled,
// copies the order in one transaction and shows the copy at order level.
void UlozeniJakoZ_Click();
// The assembly menu's "Uložit j&ako...": the same for the current assembly, copied into
// a new assembly of the same order, which then becomes current.
void UlozeniSestavyJako_Click();

// The copies themselves are model::ZkopirujZakazku and model::ZkopirujSestavu.

}  // namespace orders
