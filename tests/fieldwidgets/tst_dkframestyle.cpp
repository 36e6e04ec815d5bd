// The frame style paints what the style under it paints: line edits of
// every kind, and the other fields of a form, are pictured through it and
// through the plain style, and the pictures must be the same pixel for
// pixel. A panel painted again is laid from its picture, without the base
// style painting its frame; the application installs the style once.
#include "DKFrameStyle.h"
#include "DKPanePages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmapCache>
#include <QScreen>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleFactory>
#include <QTabWidget>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// The client's windows' sheet: fonts only.
const char* const fontSheet = "* { font: 7pt \"Luxi Sans\" }";

enum Colours { ApplicationColours, OwnColours, TranslucentBase };

// The application's style sheet while it lives.
class ApplicationSheet
{
public:
    explicit ApplicationSheet(const QString& sheet) { qApp->setStyleSheet(sheet); }
    ~ApplicationSheet() { qApp->setStyleSheet(QString()); }
    ApplicationSheet(const ApplicationSheet&) = delete;
    ApplicationSheet& operator=(const ApplicationSheet&) = delete;
};

// A frame style over the plain style that counts what the plain style
// paints through it: the frame inside every line-edit panel, the button of
// every combo box, and the up button of every spin box it lays out as it
// paints one; and the tab widgets' panes asked of it and those the plain
// style paints on a picture.
class CountingFrameStyle : public DKFrameStyle
{
public:
    CountingFrameStyle()
        : DKFrameStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_FrameLineEdit)
            ++frames;
        if (element == PE_PanelButtonCommand)
            ++buttons;
        if (element == PE_FrameTabWidget)
            ++(painter->device()->devType() == QInternal::Pixmap ? panesPictured : panes);
        DKFrameStyle::drawPrimitive(element, option, painter, widget);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        if (control == CC_SpinBox && part == SC_SpinBoxUp && painting)
            ++spinButtons;
        return DKFrameStyle::subControlRect(control, option, part, widget);
    }

    mutable int frames = 0;
    mutable int buttons = 0;
    mutable int spinButtons = 0;
    mutable int panes = 0;
    mutable int panesPictured = 0;
    bool painting = false;
};

// A line edit of the given size in a window of a colour of its own, a few
// pixels in, as a form shows it.
struct Field
{
    explicit Field(const QSize& size)
        : edit(new QLineEdit(QStringLiteral("1.234,56"), &window))
    {
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, QColor(214, 222, 230));
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        window.resize(size + QSize(10, 8));
        edit->setGeometry(QRect(QPoint(5, 4), size));
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    QWidget window;
    QLineEdit* edit;
};

// A tab widget of two pages in a window of a colour of its own, a few
// pixels in, as a form shows its pages of fields.
struct Tabs
{
    explicit Tabs(const QSize& size)
        : tabs(new QTabWidget(&window))
    {
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, QColor(214, 222, 230));
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        window.resize(size + QSize(10, 8));
        tabs->setGeometry(QRect(QPoint(5, 4), size));
        auto* page = new QWidget;
        new QLabel(QStringLiteral("Cliente"), page);
        tabs->addTab(page, QStringLiteral("Datos"));
        tabs->addTab(new QWidget, QStringLiteral("Pagos y cobros"));
    }

    QWidget window;
    QTabWidget* tabs;
};

// The window as it paints on a picture of `ratio` device pixels a pixel:
// all of it, or only the region given.
QImage pictured(QWidget& window, int ratio = 1, const QRegion& region = QRegion())
{
    QImage picture(window.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    window.render(&picture, QPoint(), region);
    return picture;
}

void setStyleThroughout(QWidget& window, QStyle* style)
{
    window.setStyle(style);
    for (QWidget* child : window.findChildren<QWidget*>())
        child->setStyle(style);
}

// The window pictured through `styled` as it paints a second time (a frame
// style from the pictures it keeps), then through `plain`.
std::pair<QImage, QImage> picturesThrough(QWidget& window, QStyle* styled, QStyle* plain, int ratio = 1,
                                          const QRegion& region = QRegion())
{
    setStyleThroughout(window, styled);
    pictured(window, ratio);
    const QImage styledPicture = pictured(window, ratio, region);
    setStyleThroughout(window, plain);
    return {styledPicture, pictured(window, ratio, region)};
}

// The pixels of the window, in device pixels, where the pictures of a
// frame may differ by 1 in a channel: the 3x3 pixels at the corners of its
// framed line edits. There the style strokes the frame's rounded corner in
// pieces that meet on a pixel and blend it twice with what lies under it,
// rounding each blend; a picture of the frame blends it once.
QVector<QRect> cornersOf(const QWidget& window, int ratio)
{
    QVector<QRect> corners;
    for (const QLineEdit* edit : window.findChildren<QLineEdit*>()) {
        if (!edit->hasFrame() || !edit->isVisibleTo(&window))
            continue;
        const QRect rect(edit->mapTo(&window, QPoint(0, 0)) * ratio, edit->size() * ratio);
        const QSize corner(3 * ratio, 3 * ratio);
        const QPoint far(corner.width() - 1, corner.height() - 1);
        corners << QRect(rect.topLeft(), corner) << QRect(rect.topRight() - QPoint(far.x(), 0), corner)
                << QRect(rect.bottomLeft() - QPoint(0, far.y()), corner) << QRect(rect.bottomRight() - far, corner);
    }
    return corners;
}

int channelDifference(QRgb one, QRgb other)
{
    return qMax(qMax(qAbs(qRed(one) - qRed(other)), qAbs(qGreen(one) - qGreen(other))),
                qMax(qAbs(qBlue(one) - qBlue(other)), qAbs(qAlpha(one) - qAlpha(other))));
}

// Where the pictures of the window differ beyond a corner's rounding, for
// the failure's message; empty where they do not.
QString difference(const std::pair<QImage, QImage>& pictures, const QWidget& window, int ratio = 1)
{
    const QImage& one = pictures.first;
    const QImage& other = pictures.second;
    if (one.size() != other.size())
        return QStringLiteral("sizes %1x%2 and %3x%4")
            .arg(one.width()).arg(one.height()).arg(other.width()).arg(other.height());
    const QVector<QRect> corners = cornersOf(window, ratio);
    const auto inCorner = [&corners](const QPoint& pixel) {
        return std::any_of(corners.begin(), corners.end(), [&pixel](const QRect& corner) {
            return corner.contains(pixel);
        });
    };
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const int difference = channelDifference(one.pixel(x, y), other.pixel(x, y));
            if (difference > 1 || (difference == 1 && !inCorner(QPoint(x, y))))
                return QStringLiteral("pixel %1,%2: %3 and %4")
                    .arg(x).arg(y)
                    .arg(one.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(other.pixel(x, y), 8, 16, QLatin1Char('0'));
        }
    }
    return QString();
}

void colour(QLineEdit& edit, Colours colours)
{
    if (colours == ApplicationColours)
        return;
    QPalette palette = edit.palette();
    if (colours == OwnColours) {
        palette.setColor(QPalette::Base, QColor(255, 250, 220));
        palette.setColor(QPalette::Window, QColor(90, 120, 160));
        palette.setColor(QPalette::Highlight, QColor(200, 60, 40));
    } else {
        palette.setColor(QPalette::Base, QColor(255, 255, 255, 120));
    }
    edit.setPalette(palette);
}

// The paints each widget watched is given.
class PaintCount : public QObject
{
public:
    void watch(QWidget* widget) { widget->installEventFilter(this); }
    int of(const QObject* widget) const { return _paints.value(widget); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++_paints[watched];
        return false;
    }

private:
    QHash<const QObject*, int> _paints;
};

// The pixels the window shows on its screen.
QImage onScreen(QWidget& window)
{
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class TestDKFrameStyle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void paintsLineEditsAsThePlainStyle_data();
    void paintsLineEditsAsThePlainStyle();
    void paintsOtherFieldsAsThePlainStyle();
    void laysAPanelPaintedAgainFromItsPicture();
    void paintsTabWidgetPanesAsThePlainStyle_data();
    void paintsTabWidgetPanesAsThePlainStyle();
    void laysAPanePaintedAgainFromItsPicture();
    void laysBoxesOfAStatusColourFromTheirPictures();
    void pagesPaintThePaneUnderTheirFields_data();
    void pagesPaintThePaneUnderTheirFields();
    void installsItselfOverTheApplicationsStyleOnce();

private:
    std::unique_ptr<QStyle> _plain;
    std::unique_ptr<DKFrameStyle> _framed;
};

void TestDKFrameStyle::initTestCase()
{
    // A cursor that does not blink stays as it is from one picture to the
    // next.
    QApplication::setCursorFlashTime(0);
    _plain.reset(QStyleFactory::create(QStringLiteral("Fusion")));
    QVERIFY(_plain);
    _framed = std::make_unique<DKFrameStyle>(QStyleFactory::create(QStringLiteral("Fusion")));
}

void TestDKFrameStyle::paintsLineEditsAsThePlainStyle_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("framed");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<int>("colours");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<int>("ratio");
    const QSize totals(96, 20);
    const Qt::LayoutDirection ltr = Qt::LeftToRight;
    QTest::newRow("a total") << totals << true << false << false << true << QString() << int(ApplicationColours)
                             << ltr << 1;
    QTest::newRow("focused") << totals << true << true << false << true << QString() << int(ApplicationColours)
                             << ltr << 1;
    QTest::newRow("disabled") << totals << false << false << false << true << QString()
                              << int(ApplicationColours) << ltr << 1;
    QTest::newRow("read-only") << totals << true << false << true << true << QString() << int(ApplicationColours)
                               << ltr << 1;
    QTest::newRow("frameless") << totals << true << false << false << false << QString()
                               << int(ApplicationColours) << ltr << 1;
    QTest::newRow("tiny") << QSize(6, 5) << true << false << false << true << QString() << int(ApplicationColours)
                          << ltr << 1;
    QTest::newRow("tall and wide") << QSize(380, 64) << true << true << false << true << QString()
                                   << int(ApplicationColours) << ltr << 1;
    QTest::newRow("larger than kept") << QSize(1200, 240) << true << false << false << true << QString()
                                      << int(ApplicationColours) << ltr << 1;
    QTest::newRow("right to left") << totals << true << true << false << true << QString()
                                   << int(ApplicationColours) << Qt::RightToLeft << 1;
    QTest::newRow("own colours") << totals << true << true << false << true << QString() << int(OwnColours) << ltr
                                 << 1;
    QTest::newRow("translucent base") << totals << true << false << false << true << QString()
                                      << int(TranslucentBase) << ltr << 1;
    QTest::newRow("a border of its sheet")
        << totals << true << true << false << true
        << QStringLiteral("QLineEdit { border: 1px solid #7A8A99; border-radius: 3px }")
        << int(ApplicationColours) << ltr << 1;
    QTest::newRow("a status colour") << totals << true << false << true << true
                                     << QStringLiteral("background-color: #D8E2EC") << int(ApplicationColours)
                                     << ltr << 1;
    QTest::newRow("two device pixels a pixel") << totals << true << true << false << true << QString()
                                               << int(ApplicationColours) << ltr << 2;
}

void TestDKFrameStyle::paintsLineEditsAsThePlainStyle()
{
    QFETCH(QSize, size);
    QFETCH(bool, enabled);
    QFETCH(bool, focused);
    QFETCH(bool, readOnly);
    QFETCH(bool, framed);
    QFETCH(QString, sheet);
    QFETCH(int, colours);
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(int, ratio);
    const ApplicationSheet applicationSheet(QString::fromLatin1(fontSheet));
    Field field(size);
    field.edit->setEnabled(enabled);
    field.edit->setReadOnly(readOnly);
    field.edit->setFrame(framed);
    field.edit->setStyleSheet(sheet);
    field.edit->setLayoutDirection(direction);
    colour(*field.edit, Colours(colours));
    if (focused) {
        field.window.show();
        field.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&field.window));
        field.edit->setFocus();
        QVERIFY(field.edit->hasFocus());
    }
    // The pictures the style keeps of the cases before, of the same size
    // some of them, are not those of this one.
    const auto pictures = picturesThrough(field.window, _framed.get(), _plain.get(), ratio);
    const QString differs = difference(pictures, field.window, ratio);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

// Spin boxes, date fields, combo boxes, buttons, check boxes, tabs and
// group frames paint as the plain style paints them.
void TestDKFrameStyle::paintsOtherFieldsAsThePlainStyle()
{
    const ApplicationSheet applicationSheet(QString::fromLatin1(fontSheet));
    QWidget window;
    window.resize(360, 220);
    auto* tabs = new QTabWidget(&window);
    tabs->setGeometry(4, 4, 352, 212);
    auto* page = new QGroupBox(QStringLiteral("Totales"));
    tabs->addTab(page, QStringLiteral("Nota"));
    tabs->addTab(new QWidget, QStringLiteral("Pagos"));
    auto* quantity = new QSpinBox(page);
    quantity->setGeometry(8, 20, 80, 22);
    quantity->setValue(12);
    auto* date = new QDateEdit(QDate(2026, 12, 19), page);
    date->setGeometry(96, 20, 100, 22);
    auto* choice = new QComboBox(page);
    choice->addItems({QStringLiteral("Contado"), QStringLiteral("Crédito")});
    choice->setGeometry(8, 50, 120, 22);
    auto* typed = new QComboBox(page);
    typed->setEditable(true);
    typed->addItem(QStringLiteral("Sucursal 1"));
    typed->setGeometry(136, 50, 120, 22);
    auto* tax = new QCheckBox(QStringLiteral("Con IVA"), page);
    tax->setChecked(true);
    tax->setGeometry(8, 80, 100, 20);
    auto* accept = new QPushButton(QStringLiteral("Aceptar"), page);
    accept->setGeometry(8, 106, 90, 26);
    auto* caption = new QLabel(QStringLiteral("Total"), page);
    caption->setGeometry(110, 110, 40, 18);
    auto* total = new QLineEdit(QStringLiteral("98.765,43"), page);
    total->setGeometry(150, 108, 110, 22);
    auto* disabledDate = new QDateEdit(QDate(2026, 1, 2), page);
    disabledDate->setEnabled(false);
    disabledDate->setGeometry(8, 140, 100, 22);
    // Fields in status colours.
    auto* stated = new QDateEdit(QDate(2026, 3, 4), page);
    stated->setGeometry(116, 140, 100, 22);
    stated->setStyleSheet(QStringLiteral("background-color: #D8E2EC"));
    typed->setStyleSheet(QStringLiteral("background-color: #ECDCD8"));

    const auto pictures = picturesThrough(window, _framed.get(), _plain.get());
    const QString differs = difference(pictures, window);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

void TestDKFrameStyle::laysAPanelPaintedAgainFromItsPicture()
{
    QPixmapCache::clear();
    CountingFrameStyle style;
    const ApplicationSheet applicationSheet(QString::fromLatin1(fontSheet));
    Field field(QSize(96, 20));
    field.edit->setStyle(&style);

    pictured(field.window);
    QCOMPARE(style.frames, 1);
    pictured(field.window);
    pictured(field.window);
    QCOMPARE(style.frames, 1);

    // Another size, and other colours, are other pictures.
    field.edit->resize(120, 20);
    pictured(field.window);
    pictured(field.window);
    QCOMPARE(style.frames, 2);
    colour(*field.edit, OwnColours);
    pictured(field.window);
    pictured(field.window);
    QCOMPARE(style.frames, 3);

    // A base that lets what lies under it show is painted every time.
    colour(*field.edit, TranslucentBase);
    pictured(field.window);
    pictured(field.window);
    QCOMPARE(style.frames, 5);
    field.edit->setStyle(nullptr);
}

void TestDKFrameStyle::paintsTabWidgetPanesAsThePlainStyle_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("corner");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<QRegion>("region");
    QTest::addColumn<int>("ratio");
    const QSize page(300, 160);
    const Qt::LayoutDirection ltr = Qt::LeftToRight;
    const int north = QTabWidget::North;
    QTest::newRow("tabs above") << page << north << true << false << ltr << QRegion() << 1;
    QTest::newRow("tabs below") << page << int(QTabWidget::South) << true << false << ltr << QRegion() << 1;
    QTest::newRow("tabs at the left") << page << int(QTabWidget::West) << true << false << ltr << QRegion() << 1;
    QTest::newRow("tabs at the right") << page << int(QTabWidget::East) << true << false << ltr << QRegion() << 1;
    QTest::newRow("disabled") << page << north << false << false << ltr << QRegion() << 1;
    QTest::newRow("a corner widget") << page << north << true << true << ltr << QRegion() << 1;
    QTest::newRow("right to left") << page << north << true << true << Qt::RightToLeft << QRegion() << 1;
    QTest::newRow("tiny") << QSize(40, 30) << north << true << false << ltr << QRegion() << 1;
    QTest::newRow("larger than kept") << QSize(900, 400) << north << true << false << ltr << QRegion() << 1;
    QTest::newRow("two device pixels a pixel") << page << north << true << false << ltr << QRegion() << 2;
    // Fields painted again over the pane, and a strip across its frame.
    QRegion parts = QRegion(60, 50, 96, 20) + QRegion(170, 80, 60, 20) + QRegion(0, 120, 320, 12)
                    + QRegion(290, 0, 20, 168);
    QTest::newRow("parts painted again") << page << north << true << false << ltr << parts << 1;
    QTest::newRow("parts painted again, tabs below")
        << page << int(QTabWidget::South) << true << false << ltr << parts << 1;
}

void TestDKFrameStyle::paintsTabWidgetPanesAsThePlainStyle()
{
    QFETCH(QSize, size);
    QFETCH(int, position);
    QFETCH(bool, enabled);
    QFETCH(bool, corner);
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(QRegion, region);
    QFETCH(int, ratio);
    const ApplicationSheet applicationSheet(QString::fromLatin1(fontSheet));
    Tabs tabs(size);
    tabs.tabs->setTabPosition(QTabWidget::TabPosition(position));
    tabs.tabs->setEnabled(enabled);
    if (corner)
        tabs.tabs->setCornerWidget(new QPushButton(QStringLiteral("Más")));
    tabs.window.setLayoutDirection(direction);
    const auto pictures = picturesThrough(tabs.window, _framed.get(), _plain.get(), ratio, region);
    const QString differs = difference(pictures, tabs.window, ratio);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

// A tab widget's pane, a large fill and frame painted again under every
// field of its page that paints again, is laid from its picture: the plain
// style paints it once for each look.
void TestDKFrameStyle::laysAPanePaintedAgainFromItsPicture()
{
    QPixmapCache::clear();
    CountingFrameStyle style;
    const ApplicationSheet applicationSheet(QString::fromLatin1(fontSheet));
    Tabs tabs(QSize(300, 160));
    setStyleThroughout(tabs.window, &style);

    pictured(tabs.window);
    pictured(tabs.window, 1, QRegion(60, 50, 96, 20));
    pictured(tabs.window, 1, QRegion(60, 50, 96, 20) + QRegion(170, 80, 60, 20));
    QCOMPARE(style.panes, 3);
    QCOMPARE(style.panesPictured, 1);

    // Another size, and the tabs below, are other pictures.
    tabs.tabs->resize(320, 160);
    pictured(tabs.window);
    pictured(tabs.window);
    QCOMPARE(style.panesPictured, 2);
    tabs.tabs->setTabPosition(QTabWidget::South);
    pictured(tabs.window);
    pictured(tabs.window);
    QCOMPARE(style.panes, 7);
    QCOMPARE(style.panesPictured, 3);
    setStyleThroughout(tabs.window, nullptr);
}

// A field's status colour gives its palette a new key on every paint, under
// which the plain style's own pictures of spin and combo boxes are never
// found again: the frame style's pictures are.
void TestDKFrameStyle::laysBoxesOfAStatusColourFromTheirPictures()
{
    QPixmapCache::clear();
    CountingFrameStyle style;
    const ApplicationSheet applicationSheet(QString::fromLatin1(fontSheet));
    QWidget window;
    window.resize(240, 40);
    auto* choice = new QComboBox(&window);
    choice->addItems({QStringLiteral("Contado"), QStringLiteral("Crédito")});
    choice->setGeometry(4, 4, 110, 22);
    auto* date = new QDateEdit(QDate(2026, 12, 19), &window);
    date->setGeometry(120, 4, 100, 22);
    for (QWidget* field : {static_cast<QWidget*>(choice), static_cast<QWidget*>(date)})
        field->setStyleSheet(QStringLiteral("background-color: #ECDCD8"));
    setStyleThroughout(window, &style);

    style.painting = true;
    for (int paint = 0; paint < 3; ++paint)
        pictured(window);
    style.painting = false;
    QCOMPARE(style.buttons, 1);
    QCOMPARE(style.spinButtons, 1);
    const auto pictures = picturesThrough(window, &style, _plain.get());
    const QString differs = difference(pictures, window);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

void TestDKFrameStyle::pagesPaintThePaneUnderTheirFields_data()
{
    QTest::addColumn<bool>("framed");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("pageBackground");
    QTest::addColumn<bool>("overlapped");
    QTest::addColumn<bool>("tabsPaint");
    QTest::addColumn<bool>("fieldAlone");
    const int north = QTabWidget::North;
    QTest::newRow("frame style") << true << north << false << false << false << true;
    QTest::newRow("frame style, tabs below") << true << int(QTabWidget::South) << false << false << false << true;
    QTest::newRow("frame style, tabs at the left") << true << int(QTabWidget::West) << false << false << false
                                                   << true;
    // Opaque of itself: the frame style paints nothing under it.
    QTest::newRow("a page of a background of its own") << true << north << true << false << false << false;
    QTest::newRow("a field over a label laid before it") << true << north << false << true << false << false;
    QTest::newRow("plain style") << false << north << false << false << true << false;
}

// Fields of a tab widget's page painted again paint nothing of the tab
// widget or its parents under the frame style: the page paints what the
// pane shows under it, a line edit on nothing but the page what the page
// shows under it, and the window shows the pixels the plain style paints,
// also once the tab widget is coloured and sized anew.
void TestDKFrameStyle::pagesPaintThePaneUnderTheirFields()
{
    QFETCH(bool, framed);
    QFETCH(int, position);
    QFETCH(bool, pageBackground);
    QFETCH(bool, overlapped);
    QFETCH(bool, tabsPaint);
    QFETCH(bool, fieldAlone);
    const ApplicationSheet applicationSheet(QString::fromLatin1(fontSheet));
    Tabs tabs(QSize(300, 160));
    tabs.tabs->setTabPosition(QTabWidget::TabPosition(position));
    QWidget* page = tabs.tabs->widget(0);
    page->setAutoFillBackground(pageBackground);
    auto* label = page->findChild<QLabel*>();
    auto* edit = new QLineEdit(QStringLiteral("1.234,56"), page);
    edit->setGeometry(60, 40, 96, 20);
    label->setGeometry(overlapped ? QRect(50, 45, 120, 20) : QRect(60, 70, 120, 20));
    setStyleThroughout(tabs.window, framed ? static_cast<QStyle*>(_framed.get()) : _plain.get());
    tabs.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs.window));
    PaintCount paints;
    for (QWidget* widget : {&tabs.window, static_cast<QWidget*>(tabs.tabs), page, static_cast<QWidget*>(edit),
                            static_cast<QWidget*>(label)})
        paints.watch(widget);

    const auto changeFields = [&](const QString& text) {
        const int editPaints = paints.of(edit);
        const int labelPaints = paints.of(label);
        edit->setText(text);
        label->setText(text);
        QTRY_VERIFY(paints.of(edit) > editPaints && paints.of(label) > labelPaints);
    };
    QPalette palette = tabs.tabs->palette();
    const auto showsThePlainPixels = [&] {
        const QImage shown = onScreen(tabs.window);
        setStyleThroughout(tabs.window, _plain.get());
        tabs.tabs->setPalette(palette);
        const QImage plain = pictured(tabs.window);
        setStyleThroughout(tabs.window, framed ? static_cast<QStyle*>(_framed.get()) : _plain.get());
        return difference({shown, plain}, tabs.window);
    };
    changeFields(QStringLiteral("2.469,12"));
    changeFields(QStringLiteral("3.703,68"));
    QCOMPARE(paints.of(tabs.tabs) > 0, tabsPaint);
    QCOMPARE(paints.of(&tabs.window) > 0, tabsPaint);
    QString differs = showsThePlainPixels();
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    // The window painted again through the frame style.
    QTest::qWait(20);
    const int pagePaints = paints.of(page);
    const int editPaints = paints.of(edit);
    edit->setText(QStringLiteral("617,28"));
    QTRY_VERIFY(paints.of(edit) > editPaints);
    QCOMPARE(paints.of(page) == pagePaints, fieldAlone);
    differs = showsThePlainPixels();
    QVERIFY2(differs.isEmpty(), qPrintable(differs));

    // Another colour of the pane, and another size of it.
    palette.setColor(QPalette::Button, QColor(170, 200, 150));
    tabs.tabs->setPalette(palette);
    tabs.tabs->resize(280, 150);
    QTest::qWait(20);
    changeFields(QStringLiteral("4.938,24"));
    differs = showsThePlainPixels();
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    setStyleThroughout(tabs.window, nullptr);
}

void TestDKFrameStyle::installsItselfOverTheApplicationsStyleOnce()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    DKFrameStyle::install();
    auto* installed = qobject_cast<DKFrameStyle*>(QApplication::style());
    QVERIFY(installed);
    QCOMPARE(installed->baseStyle()->metaObject()->className(), "QFusionStyle");
    DKFrameStyle::install();
    QCOMPARE(QApplication::style(), installed);

    // Under the application's sheet and a window's sheet, as the client's
    // desk shows its forms, a line edit paints through it as the plain
    // style paints.
    const ApplicationSheet applicationSheet(QStringLiteral("* { font: 8pt \"Lucida\" }"));
    Field field(QSize(96, 20));
    field.window.setStyleSheet(QString::fromLatin1(fontSheet));
    QPixmapCache::clear();
    const QImage throughTheApplication = pictured(field.window);
    QCOMPARE(pictured(field.window), throughTheApplication);
    field.edit->setStyle(_plain.get());
    const QString differs = difference({throughTheApplication, pictured(field.window)}, field.window);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    field.edit->setStyle(nullptr);
}

QTEST_MAIN(TestDKFrameStyle)
#include "tst_dkframestyle.moc"
