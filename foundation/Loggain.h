#pragma once
// The login window: signature and password of a user of the business system's
// user file. It closes with a login only when the signature is in the file,
// not blocked, the password is right and the user has the right to this
// program; every other close (Avbryt, Esc, the title bar) is no login.

#include <QDialog>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class UCFadeLine;

class Loggain : public QDialog {
    Q_OBJECT
public:
    explicit Loggain(QWidget* parent = nullptr);

    // True once a login has succeeded (InloggadSignatur then holds the user).
    bool inloggad() const { return m_inloggad; }

    // The window's help context in its message boxes.
    static constexpr int32_t HjälpKontext = 80;

    void CmdOK_Click();
    void CmdAvbryt_Click();

protected:
    bool eventFilter(QObject* objekt, QEvent* händelse) override;
    void keyPressEvent(QKeyEvent* händelse) override;
    void showEvent(QShowEvent* händelse) override;

private:
    void Form_Load();
    void varna(const QString& text, QLineEdit& markera);

    QLabel* LblBakRubrik = nullptr;
    UCFadeLine* UCFadeLine1 = nullptr;
    QLabel* Im_Icon = nullptr;
    QLabel* LblRubrik = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Namn = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Lösen = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdAvbryt = nullptr;
    bool m_inloggad = false;
};
