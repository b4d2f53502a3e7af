// Turn start of the rules: moves and mines.
#include "game/rules/turn_rules.h"
#include "game/model/unit_types.h"

#include "game/rules/mine_rules.h"

namespace corvane {

// Units below kTypeFlag are skipped. Every other own unit gets FreshMoves of its type, whatever
// moves it had left.
void RestoreMoves(CCorvane95Doc& doc, int player) {
    for (auto& o : doc.objects)
        if (o.Kind() == ObjectKind::Unit && o.owner == player && o.type >= kTypeFlag)
            static_cast<Unit&>(o).moves = FreshMoves(o.type);
}

// Each own mine runs exactly once, and its returns are summed. The truck flag and the number of
// turns passed are not considered.
int RunMines(CCorvane95Doc& doc, int player) {
    int income = 0;
    for (auto& o : doc.objects)
        if (o.Kind() == ObjectKind::Mine && o.owner == player)
            income += RunMineProduction(static_cast<Mine&>(o));
    return income;
}

} // namespace corvane
