#pragma once
// Exchange rate and factor of a currency code from the currency table
// Syvaluta. The home currency "SEK" has rate 1 and factor 1 without a lookup.
// A price p in a foreign currency is p * Kurs / Faktor in the home currency.

#include "foundation/Dbatkomst.h"
#include <QComboBox>
#include <QString>
#include <QVector>
#include <array>
#include <cstdint>

class ClsValuta {
public:
    // Opens Syvaluta ordered by its index Kod (read-only); errors (db::Fel) go to the creator.
    ClsValuta();
    ~ClsValuta();
    ClsValuta(const ClsValuta&) = delete;
    ClsValuta& operator=(const ClsValuta&) = delete;

    double Kurs = 1;
    int32_t Faktor = 1;
    int16_t Konto = 0;
    double DKurs = 0;
    Postmängd ValutaTabell;

    // Rate and factor of a code; Reskontra 1 the supplier-ledger rate, any other
    // value the customer-ledger rate. A code that the table does not hold
    // gives Kurs 1 and Faktor 1 and the result false (never another code's rate).
    bool KursOchFaktor(const QString& StrKod, uint8_t Reskontra);
    void EndastFaktor(const QString& StrKod, double Valutakurs);
    void FyllCombo(QComboBox& combo);
    void ValutaKonto(const QString& StrKod);
    void InitSQLCashe();

private:
    bool SökCashe();

    QString m_kod;
    uint8_t m_reskontra = 0;
    int16_t m_i = 0;
    bool m_casheLaddad = false;
    int16_t m_antal = 0;
    QVector<QString> m_koder;
    QVector<std::array<double, 2>> m_kurser;   // [0] customer ledger, [1] supplier ledger
    QVector<int32_t> m_faktorer;
};
