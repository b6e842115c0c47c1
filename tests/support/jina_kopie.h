// Another copy of the program on a program folder, in a process of its own: a child that
// holds the folder's data as a running program does, until it is killed.
#pragma once

#include <QString>
#include <memory>

class QProcess;

namespace testsupport {

class JinaKopie {
public:
    // Returns once the child has tried to take the folder.
    explicit JinaKopie(const QString &programFolder);
    ~JinaKopie();  // kills the child when it still runs
    JinaKopie(const JinaKopie &) = delete;
    JinaKopie &operator=(const JinaKopie &) = delete;

    bool drziData() const { return drzi_; }
    // kill -9, then waits for the end: nothing of the child runs any more.
    void zabij();

private:
    std::unique_ptr<QProcess> p_;
    bool drzi_ = false;
};

// main() of the tests hands its arguments here first: true, once the child's work is done,
// when this process is such a child.
bool spustJakoJinaKopie(int argc, char **argv);

}  // namespace testsupport
