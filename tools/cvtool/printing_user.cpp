// The printing player of cvtool's scripted games.
#include "printing_user.h"

#include "game/model/string_table.h"

#include <iterator>

namespace cvtool {

using namespace corvane;

// Implements the game's player port for scripted runs. Every message, question, sound, dialog and
// combat report is written as one line to the stream given at construction, led by a word naming
// its kind. Texts pass through OneLine, so a message with line breaks cannot split across output
// lines. Ask never waits for input: it prints the question and returns the answer fixed at
// construction.
std::string OneLine(const std::string& text) {
    std::string out;
    // Each of the three control characters becomes two visible ones; for example the three
    // characters a, newline, b come out as the four characters a, backslash, n, b.
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

void PrintingUser::Say(const char* what, int id, const std::vector<std::string>& args) {
    // Both the numeric id and the formatted text are printed, for example "message 61313 Hier
    // ...", so scripts can match on either.
    out_ << what << " " << id << " " << OneLine(FormatString(id, args)) << "\n";
}

void PrintingUser::ShowText(const std::string& text) {
    out_ << "text " << OneLine(text) << "\n";
}

bool PrintingUser::Ask(int id, const std::vector<std::string>& args) {
    // The line shows the question followed by the scripted answer, for example "ask 61314 ... ->
    // yes".
    out_ << "ask " << id << " " << OneLine(FormatString(id, args)) << " -> " << (answer_ ? "yes" : "no")
         << "\n";
    return answer_;
}

void PrintingUser::ShowStatusText(const std::string& text) {
    out_ << "status " << OneLine(text) << "\n";
}

void PrintingUser::PlaySound(const std::string& file) {
    out_ << "sound " << file << "\n";
}

void PrintingUser::OpenDialog(const DialogRequest& r) {
    switch (r.kind) {
    // Dead and Victory print picture lines and return before the name table is consulted.
    case DialogKind::Dead:
        out_ << "picture Dead.pic " << r.unitType << "\n";
        return;
    case DialogKind::Victory:
        out_ << "picture Fin.pic " << r.unitType << " music Victory.mds\n";
        return;
    default:
        break;
    }
    // The table is indexed by the kind's numeric value: value 0 prints base, 4 prints newunit, and
    // any value of 5 or more prints other.
    static constexpr const char* kNames[] = {"base", "cityview", "baseview", "mine", "newunit"};
    const auto kind = static_cast<std::size_t>(r.kind);
    out_ << "dialog " << (kind < std::size(kNames) ? kNames[kind] : "other") << " " << r.objectId;
    // Only these two kinds print a second object id.
    if (r.kind == DialogKind::Mine || r.kind == DialogKind::NewUnit)
        out_ << " " << r.otherId;
    out_ << "\n";
}

void PrintingUser::ShowCombat(const CombatReport& c) {
    out_ << "combat " << c.attackerId << " on " << c.defenderId << ": attack " << c.attack << " counter "
         << c.counter << " defence " << c.attackerDefence << "/" << c.defenderDefence << " bonus "
         << c.attackerBonus << "/" << c.defenderBonus << " support " << c.support << " strength "
         << c.attackerBefore << "->" << c.attackerAfter << " / " << c.defenderBefore << "->"
         << c.defenderAfter << "\n";
}

void PrintingUser::CentreOn(int x, int y) {
    out_ << "view " << x << "," << y << "\n";
}

} // namespace cvtool
