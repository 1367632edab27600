// The message box seam: the programs show a Qt dialog, tests install a recorder that notes each
// box and answers what the test scripted.
#pragma once

#include "Seam.h"

#include <QString>

#include <deque>
#include <vector>

struct TMsgBoxRequest {
    QString text;        // line breaks already normalised
    int kind = 0;        // 0 warning, 1 error, 2 information, 3 confirmation
    int buttons = 4;     // bit set: 1 Yes, 2 No, 4 OK, 8 Cancel
    QString caption;     // as shown (the kind's standard caption when the caller gave none)
    int defaultButton = -1;
    int helpContext = 0;
};

class IMsgBoxProvider {
public:
    virtual ~IMsgBoxProvider() = default;
    virtual int show(const TMsgBoxRequest &request) = 0;   // returns 1 OK, 2 Cancel, 6 Yes, 7 No
};

// The provider in use; never null (without one installed, the recorder below answers).
IMsgBoxProvider &MsgBoxProvider();
void SetMsgBoxProvider(IMsgBoxProvider *provider);   // nullptr restores the built-in recorder

// Records every box; answers from a script, else with the first button of the set
// (Yes, No, OK, Cancel order) when the script is empty.
class TMsgBoxRecorder : public IMsgBoxProvider {
public:
    int show(const TMsgBoxRequest &request) override;
    void answer(int result) { script.push_back(result); }
    std::vector<TMsgBoxRequest> shown;
    std::deque<int> script;
};

// The seam, and its recorder installed for the lifetime of the object (Seam.h).
using TMsgBoxSeam = TSeam<IMsgBoxProvider, TMsgBoxRecorder>;
using TScopedMsgBoxRecorder = TScopedSeam<TMsgBoxSeam, TMsgBoxRecorder>;
