#pragma once
// The language texts of the business system's stand-in: one source,
// kobrax/lib/texter.tsv (key TAB Swedish TAB English, one text a line), built
// into the library, from which the language database KXLang.sys is made.

#include <QByteArray>
#include <QString>
#include <QVector>
#include <stdexcept>

struct Språkrad {
    QString nyckel;
    QString se;
    QString en;
};

// The rows of a text source: UTF-8 lines "key TAB Swedish TAB English"; blank
// lines and lines beginning "#" are skipped. Throws std::runtime_error naming
// the line for a line without exactly three fields, an empty key or a key that
// an earlier line already has.
QVector<Språkrad> TolkaSpråktexter(const QByteArray& tsv);

// The rows of the built-in source.
QVector<Språkrad> Språktexter();

// Creates the language database `fil` (a new SQLite file: table "Lang" with
// ID, Nyckel, SE and EN, unique index "LangKey" on Nyckel) holding every
// built-in row; an older file of that name is replaced.
// Throws db::Fel or std::runtime_error.
void SkapaSpråkdatabas(const QString& fil);
