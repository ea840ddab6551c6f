#pragma once
// What the new class or ID name dialog may do to the wizard that opened it.
// The open wizard registers itself; the dialog finds it here on its OK.

#include <QString>

namespace kv {

class NewClassReceiver
{
public:
    virtual ~NewClassReceiver() = default;
    // Adds the entry to the class list and chooses it, which runs the
    // wizard's class choice as the author's choice would.
    virtual void AddClassEntry(const QString &entry) = 0;
    // Both tag options on or off; ChooseTagOption picks option 1 or 2.
    virtual void EnableTagOptions(bool on) = 0;
    virtual void ChooseTagOption(int index) = 0;
    virtual void EnableNewClass(bool on) = 0;
    virtual void EnableNext(bool on) = 0;
    // The sample box of the wizards that have one; others ignore it.
    virtual void EnableSample(bool on) = 0;
};

// The receiver of the wizard now open; null when none is.
NewClassReceiver *newClassReceiver();
void setNewClassReceiver(NewClassReceiver *receiver);

} // namespace kv
