#pragma once

#include "app/frmVardek.h"
#include "store/zamek_dat.h"

#include <memory>

class QApplication;

namespace app {

// Creates the missing database files in the program folder; 0 on success.
int vytvorDatabaze();
// Starts the program: main window, message loop; returns the exit code (1: the start was
// refused or failed).
int spustProgram(QApplication &app);

// One run of the program on its program folder.
class Beh {
public:
    // Takes the data folder before anything opens or writes a file, then loads the main
    // window. False when another copy runs on these data, or the start failed; the user was
    // told and the program is to end.
    bool spust(const MoznostiStartu &moznosti = {});
    frmVardek *okno() const { return okno_.get(); }

private:
    std::unique_ptr<store::ZamekDat> zamek_;
    std::unique_ptr<store::HlidaniZamku> hlidani_;
    std::unique_ptr<frmVardek> okno_;  // goes before the folder is let go
};

}  // namespace app
