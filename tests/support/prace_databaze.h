// The engine's work on a connection while it is watched: the virtual-machine steps of
// every statement run, which grow with every row a statement reads or scans. Tests that a
// command's work grows with the data as it should count these instead of timing it.
#pragma once

#include "platform/db.h"

#include <sqlcipher/sqlite3.h>

namespace testsupport {

class PraceDatabaze {
public:
    explicit PraceDatabaze(db::Database &d) : h_(d.handle()) {
        sqlite3_trace_v2(h_, SQLITE_TRACE_PROFILE, &PraceDatabaze::zaznam, this);
    }
    ~PraceDatabaze() { sqlite3_trace_v2(h_, 0, nullptr, nullptr); }
    PraceDatabaze(const PraceDatabaze &) = delete;
    PraceDatabaze &operator=(const PraceDatabaze &) = delete;
    qint64 kroku() const { return kroku_; }

private:
    static int zaznam(unsigned, void *ja, void *prikaz, void *) {
        static_cast<PraceDatabaze *>(ja)->kroku_ +=
            sqlite3_stmt_status(static_cast<sqlite3_stmt *>(prikaz), SQLITE_STMTSTATUS_VM_STEP, 1);
        return 0;
    }
    sqlite3 *h_;
    qint64 kroku_ = 0;
};

}  // namespace testsupport
