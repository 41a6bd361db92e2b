/*
 * Rounds prices by the product column they go to, and writes recalculated sales prices back to a
 * product row. One rules object, created on first use, serves both jobs, and Init hands it the
 * same settings recordset that the two decimal counts are read from. Init therefore has to run
 * before the first price is rounded or linked. The write-back goes through an edit guard, so an
 * exception between edit and update cancels the pending change.
 */
#include "import/PrisClsRoundInprisOUtpris.h"

#include "foundation/Avrundning.h"
#include "foundation/Dbatkomst.h"
#include "foundation/Err.h"
#include "foundation/Globala.h"
#include "foundation/Varden.h"
#include "import/ClsPrisAvrund.h"
#include "platform/db/Databas.h"

#include <stdexcept>

namespace {

// Decimals are a byte: a setting outside 0..255 cannot be taken.
uint8_t SomByte(int32_t v) {
    if (v < 0 || v > 255)
        throw Överflödsfel();
    return static_cast<uint8_t>(v);
}

// Leaves the row out of edit mode when the write-back fails half-way, so that
// the caller's next change of the recordset does not save a half-linked row.
class Redigering {
public:
    explicit Redigering(db::Recordset& rs) : m_rs(rs) { m_rs.edit(); }
    ~Redigering() {
        // m_sparad is set only after update() returns, so a failing update is cancelled too.
        // Exceptions are swallowed here because one leaving a destructor during unwinding would
        // end the program.
        if (!m_sparad) {
            try {
                m_rs.cancelUpdate();
            } catch (...) {
            }
        }
    }
    void spara() {
        m_rs.update();
        m_sparad = true;
    }

private:
    db::Recordset& m_rs;
    bool m_sparad = false;
};

}  // namespace

PrisClsRoundInprisOUtpris::PrisClsRoundInprisOUtpris() = default;
PrisClsRoundInprisOUtpris::~PrisClsRoundInprisOUtpris() = default;

ClsPrisAvrund& PrisClsRoundInprisOUtpris::PrisAvrund() {
    if (!ObjPrisAvrund)
        ObjPrisAvrund = std::make_unique<ClsPrisAvrund>();
    return *ObjPrisAvrund;
}

void PrisClsRoundInprisOUtpris::Init() {
    Err.clear();
    std::unique_ptr<db::Recordset> rs;
    try {
        rs = ÖppnaRs(QStringLiteral("Syinställningar2"), db::dbOpenDynaset, db::dbReadOnly);
        m_inprisDec = SomByte(VärdeTillLong(rs->value(QStringLiteral("PDecInpris"))));
        m_utprisDec = SomByte(VärdeTillLong(rs->value(QStringLiteral("PDecUtpris"))));
    } catch (const std::exception&) {
        // Both counts fall back together: if PDecInpris gave 3 but PDecUtpris could not be read,
        // both become 2.
        m_inprisDec = 2;
        m_utprisDec = 2;
    }
    try {
        ClsPrisAvrund& obj = PrisAvrund();
        if (rs)
            obj.InitInstRS(*rs);
    } catch (const std::exception&) {
    }
    if (rs) {
        try {
            rs->close();
        } catch (const std::exception&) {
        }
    }
}

double PrisClsRoundInprisOUtpris::Avrunda(int32_t PositionIPost, double DblBelopp) {
    ClsPrisAvrund& obj = PrisAvrund();
    if (PositionIPost == 21 || PositionIPost == 23)
        return Round(DblBelopp, m_inprisDec);
    // The column number gives the price level: 24 is level 1 and 32 is level 9. Other columns fall
    // through and keep their amount unrounded.
    if (PositionIPost >= 24 && PositionIPost <= 32)
        return obj.UtförAvrundning(DblBelopp, m_utprisDec, static_cast<int16_t>(PositionIPost - 23));
    return DblBelopp;
}

void PrisClsRoundInprisOUtpris::Priskoppling(db::Recordset& ProdTabell, double DblIPEfterRabatt) {
    ClsPrisAvrund& obj = PrisAvrund();
    if (!obj.BoolPAutoUppdatUtpris)
        return;
    obj.DblIPEfterRabatt = DblIPEfterRabatt;
    obj.DblVägtIP = VärdeTillDouble(ProdTabell.value(QStringLiteral("Vägtinpris")));
    obj.ByteDecimaler = m_utprisDec;
    obj.SetProdukt(ProdTabell);
    obj.UtförPriskoppling(0, false);

    bool någon = false;
    for (int16_t n = 1; n <= 9; ++n)
        någon = någon || obj.Ändrad(n);
    // Returning before the guard is created means an unchanged product is neither put in edit mode
    // nor given a new change date.
    if (!någon)
        return;

    Redigering red(ProdTabell);
    bool prisdatum = false;
    for (int16_t n = 1; n <= 9; ++n) {
        if (!obj.Ändrad(n))
            continue;
        // The comparison must come before setValue, while the row still holds the old price. A
        // level marked as changed whose price is equal is written without causing a new price
        // date.
        if (UppdateraPrisDatum[n] && !ÄrLika(VärdeTillDouble(ProdTabell.value(23 + n)), obj.Utpris(n)))
            prisdatum = true;
        ProdTabell.setValue(23 + n, obj.Utpris(n));
    }
    if (prisdatum)
        ProdTabell.setValue(QStringLiteral("Prisändrdat"), QVariant(int32_t{DagensDatum}));
    SättFörändringsdatum(ProdTabell);
    red.spara();
}

bool PrisClsRoundInprisOUtpris::KopplaMotFinns() {
    return PrisAvrund().BoolKopplaMotFinns;
}

bool PrisClsRoundInprisOUtpris::AutoUppdatUtpris() {
    return PrisAvrund().BoolPAutoUppdatUtpris;
}
