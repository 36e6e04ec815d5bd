/*
 * Checks that the header shows its picture scaled to at most 64 pixels in height, fits the width
 * its form leaves it, and hides the picture without hiding the line.
 */
#include "NKComponentHeaderLabel.h"
#include "WidgetTestSupport.h"

#include <QtTest>

using namespace WidgetTestSupport;

class tst_NKComponentHeaderLabel : public QObject
{
    Q_OBJECT

private slots:
    void showsTheHeaderPicture();
    void fitsNarrowForms();
    void showImageShowsAndHides();
};

void tst_NKComponentHeaderLabel::showsTheHeaderPicture()
{
    NKComponentHeaderLabel header;
    QVERIFY(!header.lblImage->pixmap(Qt::ReturnByValue).isNull());
    const QImage expected(imagePath(QStringLiteral("imgComponentHeaderImage.png")));
    QVERIFY(!expected.isNull());
    // A pixmap may hold its pixels in another format than the file. Images of different formats
    // can compare unequal, hence the conversion first.
    QCOMPARE(header.lblImage->pixmap(Qt::ReturnByValue).toImage().convertToFormat(expected.format()), expected);
    QVERIFY(header.lblImage->hasScaledContents());
    QVERIFY(header.lblImage->text().isEmpty());
    QCOMPARE(header.lblImage->maximumHeight(), 64);
}

void tst_NKComponentHeaderLabel::fitsNarrowForms()
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* header = new NKComponentHeaderLabel(&form);
    layout->addWidget(header);
    form.resize(240, 120);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Computed from the form's actual width, since the window system may not grant the 240 pixels.
    QCOMPARE(header->width(), form.contentsRect().width() - layout->contentsMargins().left()
                                  - layout->contentsMargins().right());
    QVERIFY(header->lblImage->height() <= 64);
}

void tst_NKComponentHeaderLabel::showImageShowsAndHides()
{
    NKComponentHeaderLabel header;
    // isVisible() needs a shown parent, so the children can be judged only after this.
    header.show();
    header.showImage(false);
    QVERIFY(header.lblImage->isHidden());
    QVERIFY(header.line->isVisible());
    header.showImage(true);
    QVERIFY(header.lblImage->isVisible());
}

QTEST_MAIN(tst_NKComponentHeaderLabel)
#include "tst_nkcomponentheaderlabel.moc"
