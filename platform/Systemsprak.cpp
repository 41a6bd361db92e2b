#include "platform/Systemsprak.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace {

// Qt's catalogue of a language. Qt 6 asks for the standard buttons' texts
// (OK, Cancel, Yes, No, Help, ...) under the context "QPlatformTheme"; a
// catalogue made for an earlier Qt, as the Swedish one is, holds them under
// "QDialogButtonBox", where they are looked up when the first has none.
class QtKatalog : public QTranslator {
public:
    bool läs(const QLocale& språk)
    {
        return m_katalog.load(språk, QStringLiteral("qt"), QStringLiteral("_"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    QString translate(const char* kontext, const char* källtext, const char* särskiljning, int n) const override
    {
        QString text = m_katalog.translate(kontext, källtext, särskiljning, n);
        if (text.isEmpty() && qstrcmp(kontext, "QPlatformTheme") == 0)
            text = m_katalog.translate("QDialogButtonBox", källtext, särskiljning, n);
        return text;
    }
    bool isEmpty() const override { return m_katalog.isEmpty(); }

private:
    QTranslator m_katalog;
};

QString g_språk;
std::unique_ptr<QtKatalog> g_qtTexter;

}  // namespace

void SättSystemspråk(const QString& språkKod)
{
    if (g_qtTexter) {
        QCoreApplication::removeTranslator(g_qtTexter.get());
        g_qtTexter.reset();
    }
    g_språk = språkKod == QLatin1String("SE") || språkKod == QLatin1String("EN") ? språkKod : QString();
    // English is the language Qt is written in: only Swedish needs a catalogue.
    if (g_språk != QLatin1String("SE")) return;
    auto texter = std::make_unique<QtKatalog>();
    if (texter->läs(QLocale(QLocale::Swedish, QLocale::Sweden)) && QCoreApplication::installTranslator(texter.get()))
        g_qtTexter = std::move(texter);
}

QString Systemspråk()
{
    return g_språk;
}

QLocale Datumlokal()
{
    const QLocale lokal;
    if (lokal.language() != QLocale::C || g_språk != QLatin1String("SE")) return lokal;
    return QLocale(QLocale::Swedish, QLocale::Sweden);
}
