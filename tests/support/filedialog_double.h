// Replaces the open and save dialogs: records each request and answers with a scripted
// path ("" = the user cancelled).
#pragma once

#include "platform/filedialog.h"

#include <deque>
#include <vector>

namespace testsupport {

class FileDialogDouble {
public:
    FileDialogDouble() {
        filedialog::setHandler([this](const filedialog::Request &r) {
            requests_.push_back(r);
            if (answers_.empty()) return QString();
            const QString a = answers_.front();
            answers_.pop_front();
            return a;
        });
    }
    ~FileDialogDouble() { filedialog::setHandler({}); }
    void answerNext(const QString &path) { answers_.push_back(path); }
    const std::vector<filedialog::Request> &requests() const { return requests_; }

private:
    std::vector<filedialog::Request> requests_;
    std::deque<QString> answers_;
};

}  // namespace testsupport
