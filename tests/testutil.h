#pragma once
// Shared test fixtures: a scratch folder made current for a test, and a
// scripted answer to the program's message boxes.

#include "platform/Testsom.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QVector>

// A fresh folder, made the current folder for the test's lifetime.
class Arbetsmapp {
public:
    Arbetsmapp();
    ~Arbetsmapp();
    QString sökväg() const { return m_dir.path(); }
    // The path with a trailing "/" (the form the program keeps folders in).
    QString medSnedstreck() const { return m_dir.path() + QLatin1Char('/'); }
    QString fil(const QString& namn) const { return m_dir.filePath(namn); }
    void skriv(const QString& namn, const QByteArray& innehåll) const;
    QByteArray läs(const QString& namn) const;

private:
    QTemporaryDir m_dir;
    QString m_förra;
};

// Records the message boxes that the code shows and answers them in order
// (the last answer repeats; OK by default). Resets every hook of the seam.
class Meddelandelogg {
public:
    explicit Meddelandelogg(QVector<int> svar = {1});
    ~Meddelandelogg();
    QVector<seam::Meddelande> visade;

private:
    QVector<int> m_svar;
};
