#include "NKBankingFields.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKTestMessageBoxes.h"
#include "FileTestSupport.h"
#include "ScreenshotTestSupport.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

// The least room between two texts of a row, or a text and a field, that
// reads as a gap.
constexpr int leastGap = 4;

// Where the widget lies in the form.
QRect placed(const QWidget* widget, const QWidget* form)
{
    return QRect(widget->mapTo(form, QPoint(0, 0)), widget->size());
}

bool onOneRow(const QRect& one, const QRect& other)
{
    return qAbs(one.center().y() - other.center().y()) < qMin(one.height(), other.height());
}

// The horizontal extent of the label's text in the form.
QPair<int, int> textOf(const QLabel* label, const QWidget* form)
{
    const QRect room = label->contentsRect().adjusted(label->margin(), 0, -label->margin(), 0);
    const int indent = qMax(0, label->indent());
    const int width = label->fontMetrics().horizontalAdvance(label->text().trimmed());
    const int left = label->alignment() & Qt::AlignRight ? room.right() + 1 - indent - width : room.left() + indent;
    const int x = label->mapTo(form, QPoint(0, 0)).x();
    return {x + left, x + left + width};
}

} // namespace

// The demo in a client window of a 1366x768 screen, its forms read as
// they were designed. The banking fields of the documents whose payments
// may be banked, shown as their threshold shows them, read apart: the
// check "Bancarizar?", the caption of the contract's number and its field
// never run into one another on their row. Every form reads in one size
// in its desk window: its fields, captions and grids, and the framework's
// bars around them.
class tst_DemoReading : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void bankingCaptionsStandApart_data();
    void bankingCaptionsStandApart();
    void formsReadInOneSize_data();
    void formsReadInOneSize();

private:
    std::unique_ptr<NKClientTestSession> _session;
    std::unique_ptr<NKTestMessageBoxes> _boxes;
};

void tst_DemoReading::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    _boxes = std::make_unique<NKTestMessageBoxes>();
    QString error;
    QVERIFY2(_session->logInToWholeDemo(&error), qPrintable(error));
}

void tst_DemoReading::cleanupTestCase()
{
    _session.reset();
}

void tst_DemoReading::bankingCaptionsStandApart_data()
{
    QTest::addColumn<QString>("form");
    for (const char* form : {"FormAccountsPayable", "FormAccountsReceivable", "FormEarlyCollection",
                             "FormEarlyPayment", "FormOrderNote", "FormPayrollExpenses", "FormPurchaseOrder",
                             "FormReceiptOfGoods", "FormSalesNote"})
        QTest::newRow(form) << QString(form);
}

void tst_DemoReading::bankingCaptionsStandApart()
{
    QFETCH(QString, form);
    NKComponentBase* document = _session->openOnDesk(form);
    QVERIFY2(document, "the form did not open with its records");
    auto* banking = document->findChild<QCheckBox*>(QStringLiteral("xbfBanking"));
    auto* caption = document->findChild<QLabel*>(QStringLiteral("lblContract"));
    auto* contract = document->findChild<QLineEdit*>(QStringLiteral("xrfContract"));
    QVERIFY(banking && caption && contract);
    QCOMPARE(banking->text(), QString("Bancarizar?"));
    QCOMPARE(caption->text().trimmed(), QString("Nro.Contrato a bancarizar:"));
    NKBankingFields::setShown(caption, contract, banking, true);
    QCoreApplication::processEvents();

    const QRect check = placed(banking, document);
    const QRect captionRoom = placed(caption, document);
    const QRect field = placed(contract, document);
    const QPair<int, int> text = textOf(caption, document);
    QVERIFY2(caption->width() >= caption->sizeHint().width(), "the caption is cut");
    // The check's text ends where its size hint does.
    const int checkEnd = check.x() + banking->sizeHint().width();
    if (onOneRow(check, captionRoom) && check.x() < captionRoom.x())
        QVERIFY2(text.first - checkEnd >= leastGap,
                 qPrintable(QStringLiteral("the check ends at %1, the caption starts at %2").arg(checkEnd).arg(text.first)));
    QVERIFY(onOneRow(captionRoom, field));
    QVERIFY2(field.x() - text.second >= leastGap,
             qPrintable(QStringLiteral("the caption ends at %1, its field starts at %2").arg(text.second).arg(field.x())));
    QVERIFY(ScreenshotTestSupport::save(document, form + "-banking.png"));
    QVERIFY(_session->panel()->closeComponent(form));
}

// Every form of the build.
void tst_DemoReading::formsReadInOneSize_data()
{
    QTest::addColumn<QString>("form");
    QDirIterator designs(FileTestSupport::sourcePath("forms"), {QStringLiteral("ui*.ui")}, QDir::Files,
                         QDirIterator::Subdirectories);
    QStringList forms;
    while (designs.hasNext())
        forms << QFileInfo(designs.next()).dir().dirName();
    forms.removeDuplicates();
    forms.sort();
    QVERIFY2(forms.size() > 100, qPrintable(forms.join(", ")));
    for (const QString& form : qAsConst(forms))
        QTest::newRow(qPrintable(form)) << form;
}

void tst_DemoReading::formsReadInOneSize()
{
    QFETCH(QString, form);
    NKClientMainPanel* panel = _session->panel();
    NKComponentBase* designed = panel->findComponent(form);
    QVERIFY2(designed, "the form is not loaded");
    // A detail form shows in its master's window.
    QString opened = form;
    for (NKComponentBase* shown = designed; shown && shown->componentType() == NKComponentBase::Detail;
         shown = panel->findComponent(opened))
        opened = shown->masterComponent();
    QVERIFY2(_session->openOnDesk(opened), qPrintable(opened + " did not open with its records"));
    const QStringList other = ScreenshotTestSupport::widgetsOfOtherFontSize(designed);
    QVERIFY2(other.isEmpty(), qPrintable(other.join(", ")));
    QVERIFY(panel->closeComponent(opened));
}

QTEST_MAIN(tst_DemoReading)
#include "tst_demoreading.moc"
