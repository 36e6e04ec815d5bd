#include "NKQtSpanishTexts.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QtTest>

// Qt's own texts in the client's Spanish, whether or not the system holds
// Qt's Spanish catalogue.
class tst_NKQtSpanishTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void messageBoxButtonsAreSpanish_data();
    void messageBoxButtonsAreSpanish();
    void otherTextsAreLeftToTheirOwnCatalogues();
};

void tst_NKQtSpanishTexts::initTestCase()
{
    NKQtSpanishTexts::install(QCoreApplication::instance());
}

void tst_NKQtSpanishTexts::messageBoxButtonsAreSpanish_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("accept") << int(QMessageBox::Ok) << QStringLiteral("Aceptar");
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << QStringLiteral("Cancelar");
    QTest::newRow("yes") << int(QMessageBox::Yes) << QStringLiteral("Sí");
    QTest::newRow("no") << int(QMessageBox::No) << QStringLiteral("No");
    QTest::newRow("discard") << int(QMessageBox::Discard) << QStringLiteral("Descartar");
    QTest::newRow("close") << int(QMessageBox::Close) << QStringLiteral("Cerrar");
}

void tst_NKQtSpanishTexts::messageBoxButtonsAreSpanish()
{
    QFETCH(int, button);
    QFETCH(QString, text);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirmación"), QStringLiteral("¿Seguro?"),
                    QMessageBox::StandardButton(button));
    QAbstractButton* shown = box.button(QMessageBox::StandardButton(button));
    QVERIFY(shown);
    QCOMPARE(shown->text().remove(QLatin1Char('&')), text);
    // A dialog's own button box speaks the same.
    QDialogButtonBox buttons{QDialogButtonBox::StandardButtons(button)};
    QCOMPARE(buttons.buttons().value(0)->text().remove(QLatin1Char('&')), text);
}

void tst_NKQtSpanishTexts::otherTextsAreLeftToTheirOwnCatalogues()
{
    // A form's own text, and a text of a context the list does not hold,
    // are not changed by it.
    QCOMPARE(QCoreApplication::translate("FormSalesNote", "OK"), QStringLiteral("OK"));
    NKQtSpanishTexts texts;
    QCOMPARE(texts.translate("FormSalesNote", "Cancel"), QString());
    QCOMPARE(texts.translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
}

QTEST_MAIN(tst_NKQtSpanishTexts)
#include "tst_nkqtspanishtexts.moc"
