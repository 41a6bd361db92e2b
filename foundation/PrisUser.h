#pragma once
// The users of the business system (the user file KXUser.kxl in the data
// folder) and who may run this program: whether anybody has to log in, which
// user record belongs to the person logged on, and the login window's show.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>
#include "platform/Postfil.h"

class QLineEdit;

// One record of KXUser.kxl: 600 bytes of CP1252 text fields. Only the fields
// this program reads are named; the rest of the record is the business
// system's and is never written here.
namespace AnvändarPost {
constexpr PostFält Signatur{0, 3};
constexpr PostFält Namn{3, 50};
constexpr PostFält Lösen{53, 5};
constexpr PostFält ProgramRätt{143, 1};  // "N": no right to this program
constexpr PostFält Spärrad{148, 1};      // "J": blocked
constexpr int Längd = 600;
}  // namespace AnvändarPost

// The file name of the user file (opened by its bare name in the current folder).
inline const QString AnvändarFilNamn = QStringLiteral("KXUser.kxl");

// The one buffer through which the user file is read.
inline Postbuffert AktAnvändarPost{AnvändarPost::Längd};

// The fields of one user record as read: each trimmed, except `lösen`, which
// is the stored (scrambled) field as it stands, padding included, because the
// scrambling counts its characters from the field's first byte.
struct Användare {
    QString signatur;
    QString namn;
    QString lösen;
    bool utanRätt = false;  // ProgramRätt is "N"
    bool spärrad = false;   // Spärrad is "J"
};

// A record's 600 bytes -> its fields (pure; a shorter input reads as blanks).
Användare TolkaAnvändarPost(const QByteArray& post);

// Every record of the user file in the current folder, in file order. An
// absent file is created empty (no users); nullopt when the file exists but
// cannot be opened or read.
std::optional<std::vector<Användare>> LäsAnvändarFil();

// 1 when at least one user record lacks the right to this program, else 0.
// A user file that exists but cannot be read also gives 1, so that the start
// asks for a login rather than letting anybody in unchecked.
int16_t FinnsBegränsadAnvändare();

// The signature of the user record that matches the Windows user name or the
// directory user name and is neither blocked nor without the right; "" when
// there is none (or the user file cannot be read).
QString HämtaInloggadSignatur();

// The login name of the process's user; "" when unknown.
QString HämtaWindowsAnvändare();
// The full name of the process's user (the GECOS field's first part); "" when none.
QString HämtaADNamn();
// The full name in a GECOS field: its first comma-separated part, trimmed.
QString FulltNamnFrånGecos(const QString& gecos);

// Hides what is typed in a password box; a box without a password echo is
// left as it is.
void SättLösenordstecken(QLineEdit& box, bool behållStorlek = false);

// Shows the login window modally. True only after a successful login (with
// InloggadSignatur set); cancel, Esc and every other close give false, and
// the start must then end the program.
bool VisaLoggain();
