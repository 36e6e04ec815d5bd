#include "NKLayoutSettle.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Counts a widget's paints and the width it had at the first.
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget* widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }

    int paints = 0;
    int firstWidth = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && ++paints == 1)
            firstWidth = static_cast<QWidget*>(watched)->width();
        return QObject::eventFilter(watched, event);
    }
};

// A window as a form lays itself out: a scrolling body, a tab widget, a
// page whose grid holds a total and a wide field not shown yet.
struct Form
{
    Form()
    {
        auto* body = new QScrollArea(&window);
        body->setWidgetResizable(true);
        auto* content = new QWidget;
        auto* tabs = new QTabWidget(content);
        page = new QWidget;
        auto* grid = new QGridLayout(page);
        grid->addWidget(new QLabel(QStringLiteral("Total"), page), 0, 0);
        total = new QLineEdit(page);
        grid->addWidget(total, 0, 1);
        wide = new QLineEdit(page);
        wide->setMinimumWidth(600);
        wide->hide();
        grid->addWidget(wide, 1, 1);
        tabs->addTab(page, QStringLiteral("Básico"));
        (new QVBoxLayout(content))->addWidget(tabs);
        body->setWidget(content);
        (new QVBoxLayout(&window))->addWidget(body);
        window.resize(400, 300);
    }

    QWidget window;
    QWidget* page = nullptr;
    QLineEdit* total = nullptr;
    QLineEdit* wide = nullptr;
};

// Lets every posted layout and paint happen.
void settleAll()
{
    for (int round = 0; round < 64; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace

class tst_NKLayoutSettle : public QObject
{
    Q_OBJECT

private slots:
    void widenedPagePaintsOnceAtItsNewWidth_data();
    void widenedPagePaintsOnceAtItsNewWidth();
};

void tst_NKLayoutSettle::widenedPagePaintsOnceAtItsNewWidth_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("field shown") << true;
    QTest::newRow("field hidden") << false;
}

// A total written (its paint due) and a field shown or hidden in the same
// step: the page paints once, already at the width the field gives it.
void tst_NKLayoutSettle::widenedPagePaintsOnceAtItsNewWidth()
{
    QFETCH(bool, shown);
    Form form;
    form.wide->setVisible(!shown);
    form.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form.window));
    settleAll();
    const int widthBefore = form.page->width();

    auto* count = new PaintCount(form.page);
    form.total->setText(QStringLiteral("1071"));
    form.wide->setVisible(shown);
    NKLayoutSettle::beforeNextPaint();
    settleAll();

    QVERIFY(form.page->width() != widthBefore);
    QCOMPARE(count->paints, 1);
    QCOMPARE(count->firstWidth, form.page->width());
}

QTEST_MAIN(tst_NKLayoutSettle)
#include "tst_nklayoutsettle.moc"
