// A fresh program folder for each test: new databases opened with the password, a
// temporary settings file with the defaults, and the message-box double.
#pragma once

#include "platform/msgbox.h"
#include "support/data_zakazek.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <vector>

namespace testsupport {

// Records every message box and answers from a script (Yes/Ok when the script is empty).
class MessageDouble {
public:
    MessageDouble();
    ~MessageDouble();
    void answerNext(msgbox::Answer a) { answers_.push_back(a); }
    // Runs while each box is up, before it is answered: what the user or another program
    // does meanwhile.
    void whileShown(std::function<void(const msgbox::Message &)> f) { whileShown_ = std::move(f); }
    const std::vector<msgbox::Message> &messages() const { return messages_; }
    // Whether the busy pointer stood over message i while it waited for the user.
    bool busy(std::size_t i) const { return i < busy_.size() && busy_[i]; }
    QStringList texts() const;
    QString last() const { return messages_.empty() ? QString() : messages_.back().text; }
    void clear() {
        messages_.clear();
        busy_.clear();
    }

private:
    std::vector<msgbox::Message> messages_;
    std::vector<bool> busy_;
    std::deque<msgbox::Answer> answers_;
    std::function<void(const msgbox::Message &)> whileShown_;
};

class ProgramFolder : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString path(const QString &relative) const;  // program folder + relative path
    QTemporaryDir dir_;
    MessageDouble messages_;
    DataZakazek data_;  // orders written as the program writes them
};

// Points the program folder and the settings store at a temporary folder, creates the
// databases, writes the default settings and opens both databases. Usable outside gtest.
void prepareProgramFolder(const QString &folder);
void closeDatabases();

}  // namespace testsupport
