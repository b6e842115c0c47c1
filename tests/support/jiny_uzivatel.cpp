/*
 * Forks; the child takes the given uid as user and group, sets the umask, runs prace and writes
 * its UTF-8 result into a pipe. The parent reads the pipe to its end, reaps the child and returns
 * the text only on exit status 0.
 */
#include "support/jiny_uzivatel.h"

#include <QByteArray>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

std::optional<QString> jakoUzivatel(uid_t uid, mode_t umask, const std::function<QString()> &prace) {
    int roura[2];
    if (::pipe(roura) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        ::close(roura[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) ::_exit(2);
        ::umask(umask);
        const QByteArray text = prace().toUtf8();
        for (qsizetype hotovo = 0; hotovo < text.size();) {
            const ssize_t n = ::write(roura[1], text.constData() + hotovo, std::size_t(text.size() - hotovo));
            if (n <= 0) ::_exit(3);
            hotovo += n;
        }
        ::_exit(0);
    }
    ::close(roura[1]);
    QByteArray text;
    char b[4096];
    // EOF comes only once the parent's own write end is closed and the child has exited.
    for (ssize_t n; (n = ::read(roura[0], b, sizeof b)) > 0;) text.append(b, n);
    ::close(roura[0]);
    int stav = 0;
    if (::waitpid(pid, &stav, 0) != pid || !WIFEXITED(stav) || WEXITSTATUS(stav) != 0) return std::nullopt;
    return QString::fromUtf8(text);
}

}  // namespace testsupport
