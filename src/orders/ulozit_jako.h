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

// The copies themselves, each in one transaction (a failure leaves the tables as they
// were and throws db::Error). The order copy carries every row of both tables, with the
// new name and one datum of now; the assembly copy adds rows of Zakazky only.
void ZkopirujZakazku(const QString &zdroj, const QString &nova, db::Database &d = store::HlavniDatabaze);
void ZkopirujSestavu(const QString &zakazka, const QString &zdroj, const QString &nova,
                     db::Database &d = store::HlavniDatabaze);

}  // namespace orders
