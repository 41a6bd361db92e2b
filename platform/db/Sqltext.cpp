/*
 * Rewrites the layer's SQL for the engine behind an Anslutning, so that text comparisons and
 * sorting ignore case. översättSql goes through the statement once from left to right, copies what
 * it does not know and rewrites a text column compared with a parameter or literal. The parameter
 * list is rebuilt in step with the text, since one ? may become several. enkelTabell is separate
 * and tells whether a SELECT reads from one plain table.
 */
#include "platform/db/Sqltext.h"

#include "platform/db/Vikning.h"

#include <QRegularExpression>

namespace db {
namespace {

// The full stop counts as part of a word, so Kund.Namn is read and looked up as one name.
bool ordTecken(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.'); }

// A reading position in a text that it refers to but does not own. at gives a null character past
// the end, so looking ahead needs no test of its own.
struct Läsare {
    const QString& s;
    int i = 0;
    bool slut() const { return i >= s.size(); }
    QChar at(int k) const { return k < s.size() ? s.at(k) : QChar(); }
    void blanka()
    {
        while (!slut() && s.at(i).isSpace())
            ++i;
    }
    // A single-quoted literal from i (at the quote): its end (after it).
    int literalSlut(int k) const
    {
        // A doubled quote is part of the literal. In 'a''b' from place 0, the quotes at 2 and 3
        // are skipped as a pair and the one at 5 ends it, giving 6. An unclosed literal ends with
        // the text.
        ++k;
        while (k < s.size()) {
            if (s.at(k) == QLatin1Char('\'')) {
                if (at(k + 1) == QLatin1Char('\'')) {
                    k += 2;
                    continue;
                }
                return k + 1;
            }
            ++k;
        }
        return k;
    }
};

}  // namespace

// With typ null no column is known as text, so only names in brackets are changed. With
// baraEfterWhere the comparisons are rewritten from the first WHERE on, which leaves an assignment
// such as SET Namn = ? alone. parametrar is both input and output and may be null.
QString översättSql(const QString& sql, const Anslutning& a, const FältTypFör* typ, QVariantList* parametrar,
                    bool baraEfterWhere)
{
    QString ut;
    ut.reserve(sql.size() + 16);
    QVariantList nyaParam;
    int parIndex = 0;
    bool vik = typ && !baraEfterWhere;
    bool iOrdning = false;   // after ORDER BY (the server orders folded text)
    QString förraOrdet;
    Läsare l{sql};
    const bool server = a.ärServer();

    // Takes the next incoming parameter. When the list is short it gives an empty value and still
    // counts on.
    auto nästaParam = [&]() -> QVariant {
        QVariant v = parametrar && parIndex < parametrar->size() ? parametrar->at(parIndex) : QVariant();
        ++parIndex;
        return v;
    };

    while (!l.slut()) {
        const QChar c = l.s.at(l.i);
        if (c == QLatin1Char('\'')) {
            const int e = l.literalSlut(l.i);
            ut += QStringView(sql).mid(l.i, e - l.i);
            l.i = e;
            continue;
        }
        if (c == QLatin1Char('?')) {
            ut += c;
            nyaParam << nästaParam();
            ++l.i;
            continue;
        }
        QString namn, citerad;
        // Brackets are Access quoting and are replaced by the engine's own. An unclosed bracket
        // takes the rest of the text as the name.
        if (c == QLatin1Char('[')) {
            const int e = sql.indexOf(QLatin1Char(']'), l.i + 1);
            const int slut = e < 0 ? sql.size() : e;
            namn = sql.mid(l.i + 1, slut - l.i - 1);
            citerad = a.citera(namn);
            l.i = e < 0 ? sql.size() : e + 1;
        } else if (c == QLatin1Char('"')) {
            const int e = sql.indexOf(QLatin1Char('"'), l.i + 1);
            const int slut = e < 0 ? sql.size() : e + 1;
            namn = sql.mid(l.i + 1, slut - l.i - 2);
            citerad = sql.mid(l.i, slut - l.i);
            l.i = slut;
        } else if (ordTecken(c) && !c.isDigit()) {
            int e = l.i;
            while (e < sql.size() && ordTecken(sql.at(e)))
                ++e;
            namn = sql.mid(l.i, e - l.i);
            citerad = namn;
            l.i = e;
            // The word before is kept to recognise ORDER BY, since BY alone also follows GROUP.
            // Keywords are looked for only among bare words, so a column quoted as "where" is not
            // taken for one.
            const QString förra = förraOrdet;
            förraOrdet = namn;
            if (namn.compare(QLatin1String("WHERE"), Qt::CaseInsensitive) == 0) {
                vik = typ != nullptr;
                iOrdning = false;
                ut += namn;
                continue;
            }
            if (namn.compare(QLatin1String("BY"), Qt::CaseInsensitive) == 0 &&
                förra.compare(QLatin1String("ORDER"), Qt::CaseInsensitive) == 0) {
                iOrdning = true;
                ut += namn;
                continue;
            }
            if (namn.compare(QLatin1String("LIMIT"), Qt::CaseInsensitive) == 0) {
                iOrdning = false;
                ut += namn;
                continue;
            }
        } else {
            ut += c;
            ++l.i;
            continue;
        }
        // A name: is it a text column compared with a value?
        if (iOrdning) {
            const int t = typ ? (*typ)(namn) : 0;
            if (server && (t == dbText || t == dbMemo))
                ut += QStringLiteral("lower(") + citerad + QLatin1Char(')');
            else
                ut += citerad;
            continue;
        }
        // Words such as AND are looked up here too, and pass unchanged when typ does not know them
        // as text columns. vik is true only when typ is set, so the call is sound.
        const int typen = vik ? (*typ)(namn) : 0;
        if (typen != dbText && typen != dbMemo) {
            ut += citerad;
            continue;
        }
        // The place to return to when no comparison follows. The name is then written alone, and
        // the loop copies the blanks and the rest as they stand.
        const int efterNamn = l.i;
        l.blanka();
        QString op;
        if (!l.slut()) {
            const QChar o = l.s.at(l.i);
            if (o == QLatin1Char('=')) {
                op = QStringLiteral("=");
            } else if (o == QLatin1Char('<') || o == QLatin1Char('>')) {
                op = o;
                const QChar o2 = l.at(l.i + 1);
                // Takes <=, >= and <> as one operator, so that the second character is not left
                // over as the start of a value.
                if (o2 == QLatin1Char('=') || (o == QLatin1Char('<') && o2 == QLatin1Char('>')))
                    op += o2;
            } else if (sql.mid(l.i, 4).compare(QLatin1String("LIKE"), Qt::CaseInsensitive) == 0 &&
                       !ordTecken(l.at(l.i + 4))) {
                op = QStringLiteral("LIKE");
            }
        }
        if (op.isEmpty()) {
            l.i = efterNamn;
            ut += citerad;
            continue;
        }
        const int efterOp = l.i + int(op.size());
        l.i = efterOp;
        l.blanka();
        const bool ärParam = !l.slut() && l.s.at(l.i) == QLatin1Char('?');
        const bool ärLiteral = !l.slut() && l.s.at(l.i) == QLatin1Char('\'');
        // Compared with another column or an expression: nothing is folded, and reading goes on
        // right after the name.
        if (!ärParam && !ärLiteral) {
            l.i = efterNamn;
            ut += citerad;
            continue;
        }
        QString värde;
        if (ärParam) {
            värde = QStringLiteral("?");
            ++l.i;
        } else {
            const int e = l.literalSlut(l.i);
            värde = sql.mid(l.i, e - l.i);
            l.i = e;
        }
        // Both sides are folded by the server itself, so the parameter is passed on unchanged.
        if (server) {
            ut += QStringLiteral("lower(") + citerad + QStringLiteral(") ") + op + QStringLiteral(" lower(") + värde +
                  QLatin1Char(')');
            if (ärParam)
                nyaParam << nästaParam();
            continue;
        }
        if (ärParam) {
            const QVariant v = nästaParam();
            const QString t = v.typeId() == QMetaType::QString ? v.toString() : QString();
            // SQLite's NOCASE folds only A to Z, so a letter such as Å needs help. Listing the
            // variants with IN keeps the index in use: two variants give Namn IN (?,?), and one
            // incoming parameter becomes two. With no variants given, both sides go through
            // nv_vik, which has to compute every row.
            if (op == QLatin1String("=") && harIckeAsciiSkiftläge(t)) {
                const QStringList var = skiftlägesvarianter(t);
                if (var.isEmpty()) {
                    ut += QStringLiteral("nv_vik(") + citerad + QStringLiteral(") = nv_vik(?)");
                    nyaParam << v;
                } else {
                    ut += citerad + QStringLiteral(" IN (");
                    for (int k = 0; k < var.size(); ++k) {
                        ut += k ? QStringLiteral(",?") : QStringLiteral("?");
                        nyaParam << var.at(k);
                    }
                    ut += QLatin1Char(')');
                }
                continue;
            }
            ut += citerad + QLatin1Char(' ') + op + QStringLiteral(" ?");
            nyaParam << v;
            continue;
        }
        ut += citerad + QLatin1Char(' ') + op + QLatin1Char(' ') + värde;
    }
    // Parameters without a ? are kept at the end rather than dropped, so that the count check of
    // the SQLite connection still sees that there are too many.
    if (parametrar) {
        while (parIndex < parametrar->size())
            nyaParam << nästaParam();
        *parametrar = nyaParam;
    }
    return ut;
}

// Returns the bare table name, or nothing when the statement is more than one table with an
// optional WHERE or ORDER BY. SELECT * FROM [Art reg] WHERE Nr = 1 gives Art reg; a join or a
// comma after the table leaves text the pattern does not accept.
QString enkelTabell(const QString& select)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*SELECT\\s+(?!DISTINCT\\b)(.*?)\\s+FROM\\s+(\\[[^\\]]+\\]|\"[^\"]+\"|[\\w.]+)\\s*"
                       "(WHERE\\b.*|ORDER\\s+BY\\b.*)?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption |
            QRegularExpression::UseUnicodePropertiesOption);
    const auto m = re.match(select);
    if (!m.hasMatch())
        return QString();
    // The pattern lets anything follow WHERE, so a grouping or union further on has to be looked
    // for separately.
    const QString rest = m.captured(3);
    if (rest.contains(QRegularExpression(QStringLiteral("\\b(GROUP\\s+BY|JOIN|UNION|HAVING)\\b"),
                                         QRegularExpression::CaseInsensitiveOption)))
        return QString();
    QString t = m.captured(2);
    if (t.startsWith(QLatin1Char('[')) || t.startsWith(QLatin1Char('"')))
        t = t.mid(1, t.size() - 2);
    return t;
}

}  // namespace db
