// Work done as another user of the machine, in a child process of the test (the tests must
// run as root): what a user outside a file's group, or one who does not own a file, meets.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <sys/types.h>

namespace testsupport {

// Runs `prace` in a forked child under the user's uid, the same number as its group and no
// other groups, and the umask; returns the text it returned, nothing when the child could
// not become that user or did not finish.
std::optional<QString> jakoUzivatel(uid_t uid, mode_t umask, const std::function<QString()> &prace);

}  // namespace testsupport
