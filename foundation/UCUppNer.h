#pragma once
// The spinner: a pair of arrow buttons that step the value of the text box
// standing just to their left, as a number, a time of day or a letter, within
// bounds; a press steps once, holding an arrow repeats (the next step after
// 200 ms, then one every 100 ms) until the button is released. The repeat is
// driven by a timer, so the window stays live and the release ends it.

#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cstdint>

class Linje;
class QLineEdit;

class UCUppNer : public QWidget {
    Q_OBJECT
    Q_PROPERTY(float Max READ Max WRITE setMax)
    Q_PROPERTY(float Min READ Min WRITE setMin)
    Q_PROPERTY(float Increment READ Increment WRITE setIncrement)
    Q_PROPERTY(QString Mask READ Mask WRITE setMask)
    Q_PROPERTY(int Typ READ Typ WRITE setTyp)
public:
    explicit UCUppNer(QWidget* parent = nullptr);

    float Max() const { return m_max; }
    void setMax(float v) { m_max = v; }
    float Min() const { return m_min; }
    void setMin(float v) { m_min = v; }
    float Increment() const { return m_increment; }
    void setIncrement(float v) { m_increment = v; }
    QString Mask() const { return m_mask; }
    void setMask(const QString& v) { m_mask = v; }
    int Typ() const { return m_typ; }
    // 1 (time of day) also sets Mask to "hh:mm".
    void setTyp(int v);

    enum class Riktning { Ner, Upp };
    // One step of the text box to the spinner's left (StegaVärde).
    void StegaVärde(Riktning riktning);
    // The step of a text on its own, as StegaVärde computes it; nullopt when
    // the text is left as it is.
    static std::optional<QString> StegadText(const QString& text, Riktning riktning, int typ, float min, float max,
                                             float increment, const QString& mask);

    bool hålls() const { return m_hålls; }

signals:
    void Change();

protected:
    bool eventFilter(QObject* objekt, QEvent* händelse) override;
    void paintEvent(QPaintEvent*) override;

private:
    void nedtryck(Riktning riktning);
    void släpp(Riktning riktning);
    void upprepa();
    void sättKant(Riktning riktning, bool nedtryckt);

    float m_max = 10, m_min = 1, m_increment = 1;
    QString m_mask;
    int m_typ = 0;
    bool m_hålls = false;
    Riktning m_riktning = Riktning::Upp;
    uint32_t m_nedtryckFärg = 0;
    QTimer m_upprepning;

    QLabel* LblPilUpp = nullptr;
    QLabel* LblPilNer = nullptr;
    Linje* LinUppTopp = nullptr;
    Linje* LinUppVänster = nullptr;
    Linje* LinUppHöger = nullptr;
    Linje* LinNerTopp = nullptr;
    Linje* LinNerVänster = nullptr;
    Linje* LinNerHöger = nullptr;
    Linje* LinNerBotten = nullptr;
};
