#pragma once
// For the step programs that tests run under a fault: every message is
// answered by its default button and written out at once, each followed by
// a form feed, for the test to read: a program killed later has still said
// it.
#include "platform/dialogs/dialogs.h"

#include <cstdio>

class PrintingDialogs : public rz::ScriptedDialogs {
public:
    rz::MsgAnswer message(const rz::MessageRequest &request) override
    {
        std::printf("%s\n\f\n", qPrintable(request.text));
        std::fflush(stdout);
        return ScriptedDialogs::message(request);
    }
};
