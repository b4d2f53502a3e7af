// The player's actions as the map view reaches them: the rules behind the view's commands, the
// unit's steps and what Enter does in the attack and goto modes. Without rules nothing is offered.
#pragma once

#include <cstdint>

namespace corvane {

class ViewActions {
public:
    virtual ~ViewActions() = default;
    virtual bool Enabled(int command) const = 0;
    virtual bool Checked(int /*command*/) const { return false; }
    // Runs a menu command; false when it did nothing.
    virtual bool Command(int command) = 0;
    // The selected unit steps towards a map cell; false when the step is refused.
    virtual bool StepSelected(int x, int y) = 0;
    // Enter at a map cell in a mode or with a selection; false when the view should do its own part.
    virtual bool ActAt(int x, int y) = 0;
    // A press far from the selected unit: goto mode when its type may travel by route.
    virtual bool StartGotoFromClick() = 0;
};

} // namespace corvane
