#pragma once
// The program's start: the process-wide state that every window reads, from
// the client configuration KXKlient.ini beside the program and the system
// configuration KOBRAX.INI in the data folder, the user's login, and the main
// window.

#include "platform/Postfil.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

// The record of KXKlient.ini and KOBRAX.INI (72 bytes): records are addressed
// by number; the key is never compared.
namespace SystemIniPost {
constexpr PostFält Nyckel{0, 20};
constexpr PostFält Värde{20, 50};
constexpr PostFält RadSlut{70, 2};
constexpr int Längd = 72;
}  // namespace SystemIniPost

// The one buffer through which both configuration files are read.
inline Postbuffert AktSystemIniPost{SystemIniPost::Längd};

// The main window factory (app/main.cpp sets it to create PrisMain).
inline std::function<QWidget*()> SkapaHuvudfönster;

// The folder of the program file; when set, used in place of the executable's
// folder (tests lay out a program folder of their own).
inline std::function<QString()> HämtaProgrammapp;

// The values of KOBRAX.INI that the program uses.
struct Systemkonfiguration {
    QString standardFöretagsFil;
    bool användTahoma = false;
    // nullopt when the login mode does not fit a 16-bit number (the setting
    // then keeps its earlier value).
    std::optional<int16_t> inloggningsLäge;
};

// KOBRAX.INI's records 2 (company file), 9 (font flag) and 11 (login mode),
// each the trimmed Värde.
Systemkonfiguration TolkaSystemIni(const QString& post2, const QString& post9, const QString& post11);

// The truth value of a text: the words True/False (also Sant/Falskt), without
// regard to case, or a number (0 false, any other true); nullopt for anything else.
std::optional<bool> TolkaSanningsvärde(const QString& text);

// Runs the start. False when the program must end at once (the login window
// was closed without a successful login); true when the main window is shown.
bool Uppstart();

// Sets ProgramKatalog, DataKatalog and UtanKlientIni and makes the data folder
// (or the program folder) current. Without KXKlient.ini, or when its data
// folder can be entered neither as written nor through a mapped drive, the
// program folder serves as the data folder and UtanKlientIni is true.
void LäsKlientIni();

// Reads KOBRAX.INI of the data folder (created empty when missing) into
// StandardFöretagsFil, AnvändTahoma and InloggningsLäge. A data folder that
// cannot be entered, or a file that cannot be opened, leaves them as they were.
void LäsSystemIni();

// Closes the company database and the language database. The engines' own
// state (Qt's registry of SQL connections and its drivers) lives only as long
// as the application object, so a program closes its databases before that
// object goes: a handle left to the end of the process would be closed on
// what is already gone.
void StängDatabaser();

// Closes the databases when it goes out of scope: declared right after the
// application object in main, so that every way out of main passes it.
class DatabaserStängsVidSlut {
public:
    DatabaserStängsVidSlut() = default;
    ~DatabaserStängsVidSlut() { StängDatabaser(); }
    DatabaserStängsVidSlut(const DatabaserStängsVidSlut&) = delete;
    DatabaserStängsVidSlut& operator=(const DatabaserStängsVidSlut&) = delete;
};
