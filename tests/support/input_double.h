// Replaces the text input box: records each request and answers with scripted texts
// ("" = the user cancelled; also the answer once the script is used up).
#pragma once

#include "platform/inputbox.h"

#include <deque>
#include <vector>

namespace testsupport {

class InputDouble {
public:
    InputDouble() {
        inputbox::setHandler([this](const inputbox::Request &r) {
            requests_.push_back(r);
            if (answers_.empty()) return QString();
            const QString a = answers_.front();
            answers_.pop_front();
            return a;
        });
    }
    ~InputDouble() { inputbox::setHandler({}); }
    void answerNext(const QString &text) { answers_.push_back(text); }
    const std::vector<inputbox::Request> &requests() const { return requests_; }

private:
    std::vector<inputbox::Request> requests_;
    std::deque<QString> answers_;
};

}  // namespace testsupport
