#pragma once
// The rows a mask import keeps beside the product: its alternative numbers
// (Prodaltprodnr), the supplier price row of the record's supplier
// (Levprislista) and its document (Proddokument). Each row is saved at once.
// Values from the price file reach the engine as bound parameters.

#include "foundation/Dbatkomst.h"
#include "import/Maskfalt.h"
#include "import/MaskRad.h"
#include "import/MaskpostTabell.h"

#include <QHash>
#include <QString>
#include <functional>

// The alternative numbers of a product. Access: the writing recordset with
// the index "Produktnr"; SQL Server: the product's rows read with one query
// into a cache that every change here keeps up to date, or read ahead for a
// block of products. There a new row is added through `infogning` (a table
// recordset), so that it is held with the transaction's other changes.
class Altnummerskrivare {
public:
    explicit Altnummerskrivare(Postmängd* skrivning, Postmängd* infogning = nullptr)
        : m_rs(skrivning), m_infogning(infogning) {}
    // Every alternative-number position of the record, in the mask's order;
    // false when a seek failed or the engine refused a change (that position
    // is left as it stands).
    bool skriv(const MaskpostTabell& tabell, const Källvärden& källor, const QString& produktnr);
    // SQL Server: the rows of these products read with one query, so that
    // their records do not each ask (a query sends what is held first). A
    // product number with other letters than ASCII is left to its own query.
    void läsIFörväg(const QStringList& produktnr);
    // What was read or cached may no longer hold (a change was undone).
    void glöm();

private:
    struct Befintlig {
        bool finns = false;
        QString nummer;
        bool fel = false;   // the seek failed: whether a row exists is not known
    };
    Befintlig sök(const QString& produktnr, int slag);
    bool läggTill(const QString& produktnr, int slag, const QString& nummer);
    bool ändra(const QString& produktnr, int slag, const QString& nummer);
    bool taBort(const QString& produktnr, int slag);
    bool laddaCache(const QString& produktnr);
    // The known rows of the product (read ahead, or its cache), or null.
    QHash<int, QString>* känt(const QString& produktnr);

    Postmängd* m_rs;
    Postmängd* m_infogning;
    QString m_cacheProdukt;
    bool m_cacheLaddad = false;
    QHash<int, QString> m_cache;
    QHash<QString, QHash<int, QString>> m_förväg;   // by the folded product number
};

struct Levprisuppgift {
    QString produktnr;
    QString levNr;
    QString levArtikelnr;
    bool rabattGiven = false;
    double rabatt = 0;
    int inprisDec = 2;
    std::function<double(const QString& lev, const QString& kod)> rabattbrev;   // combined discount, a fraction
};
// The record's supplier price row; true when it was saved. A number that
// reads as infinite or not a number is refused and counted in *vägrade: a
// purchase price so refuses the whole row, a discount or sales price only its
// column (which keeps what it held).
bool SkrivLevpris(Postmängd& levpris, const MaskpostTabell& tabell, const Källvärden& källor,
                  const Levprisuppgift& u, int32_t* vägrade = nullptr);

// The product's document from the target-123 position; false when its seek
// or its write failed.
bool SkrivDokument(Postmängd& dokument, const MaskpostTabell& tabell, const Källvärden& källor,
                   const QString& produktnr);
