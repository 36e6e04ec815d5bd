#include "NKFormFont.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

// A form designed with its font as a widget property shows its fields, the
// styled ones too, in that font; a form that names its font in its style
// sheet, or sets none, is left as it is.
class tst_NKFormFont : public QObject
{
    Q_OBJECT

private slots:
    void styledFieldsTakeTheFormsFont_data();
    void styledFieldsTakeTheFormsFont();
};

void tst_NKFormFont::styledFieldsTakeTheFormsFont_data()
{
    QTest::addColumn<bool>("ownFont");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("sheetAfter");
    QTest::newRow("its font a property") << true << "" << "font: 7pt \"Luxi Sans\";";
    QTest::newRow("beside other rules") << true << "background: white" << "background: white;font: 7pt \"Luxi Sans\";";
    QTest::newRow("its font in its sheet") << true << "font: 7pt \"Luxi Sans\";" << "font: 7pt \"Luxi Sans\";";
    QTest::newRow("no font of its own") << false << "" << "";
}

void tst_NKFormFont::styledFieldsTakeTheFormsFont()
{
    QFETCH(bool, ownFont);
    QFETCH(QString, sheet);
    QFETCH(QString, sheetAfter);
    QWidget form;
    if (ownFont) {
        QFont designed(QStringLiteral("Luxi Sans"));
        designed.setPointSize(7);
        form.setFont(designed);
    }
    form.setStyleSheet(sheet);
    auto* layout = new QVBoxLayout(&form);
    // Made inside the form, as a designed form makes its fields.
    auto* plain = new QLineEdit(&form);
    auto* styled = new QLineEdit(&form);
    styled->setStyleSheet(QStringLiteral("background-color: #D8E2EC"));
    layout->addWidget(plain);
    layout->addWidget(styled);
    NKFormFont::holdThroughout(form);
    form.show();
    QCOMPARE(form.styleSheet(), sheetAfter);
    QCOMPARE(styled->font().pointSizeF(), form.font().pointSizeF());
    QCOMPARE(plain->font().pointSizeF(), form.font().pointSizeF());
}

QTEST_MAIN(tst_NKFormFont)
#include "tst_nkformfont.moc"
