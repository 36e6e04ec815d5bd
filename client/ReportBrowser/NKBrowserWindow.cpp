/*
 * Shows report pages in a web view under a tool bar and hands them to outside programs. Printing
 * and the spreadsheets work in two steps: the web engine is asked for a PDF or for the page's
 * HTML, and a later callback opens the finished file. The outside browsers get _currentAddress
 * instead, which load() and setUrl() record. Zoom changes from the actions pass through the spin
 * box, whose signal scales the view. Failures of printing, saving and starting a program all leave
 * through the warning() signal.
 */
#include "NKBrowserWindow.h"

#include "NKReportPage.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QProgressBar>
#include <QSaveFile>
#include <QSet>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTextCodec>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// Dots per inch.
constexpr int PrinterResolution = 300;
// Pixels, after which a title in the history menu is cut with an ellipsis.
constexpr int HistoryTitleWidth = 300;

QString imagePath(const QString& name)
{
    return QStringLiteral(":/Resources/Images/%1.png").arg(name);
}

} // namespace

NKBrowserWindow::NKBrowserWindow(const QString& url, QWebEnginePage* page, QWidget* parent,
                                 Qt::WindowFlags flags)
    : QFrame(parent, flags)
{
    setFrameStyle(QFrame::Box | QFrame::Raised);
    _view = new QWebEngineView(this);
    // The default page is a child of the view and is deleted with it; a page passed in stays with
    // its own parent.
    _view->setPage(page ? page : new NKReportPage(_view));
    load(url);

    // The order matters: the tool bar takes the actions made first, and the connections below need
    // the progress bar and zoom box that buildToolBar() makes.
    buildActions();
    buildToolBar();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(_view);
    layout->addWidget(_toolBar);

    connect(_view, &QWebEngineView::loadProgress, _progressBar, &QProgressBar::setValue);
    connect(_view, &QWebEngineView::urlChanged, this, &NKBrowserWindow::urlChange);
    connect(_view, &QWebEngineView::loadFinished, this, &NKBrowserWindow::loadFinish);
    connect(_view->page(), &QWebEnginePage::pdfPrintingFinished, this,
            &NKBrowserWindow::pdfPrinted);
    // Connected after the box got its initial 100, so that value does not reach setZoomFactor();
    // the view starts at factor 1.0 by itself.
    connect(_zoomBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &NKBrowserWindow::setZoomFactor);

    setWindowTitle(tr("Dolvan Reports"));
    setWindowIcon(QIcon(imagePath(QStringLiteral("imgDolvanLogo"))));
}

// Defined here, where QPrinter is a complete type: the header only declares it, and the unique_ptr
// needs the full type to delete it.
NKBrowserWindow::~NKBrowserWindow() = default;

QPrinter* NKBrowserWindow::printer() const
{
    // The print support and the system's printers are looked up only for a
    // page printed, not with the first report shown.
    if (!_printer) {
        _printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
        _printer->setResolution(PrinterResolution);
    }
    return _printer.get();
}

// The action is a child of the window. The slot takes no argument, so the checked state that
// triggered() sends is dropped.
QAction* NKBrowserWindow::makeAction(const QString& icon, const QString& text,
                                     void (NKBrowserWindow::*slot)())
{
    auto* action = new QAction(QIcon(imagePath(icon)), text, this);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

void NKBrowserWindow::buildActions()
{
    _zoomOutAction = makeAction(QStringLiteral("imgZoomout"), tr("Achicar"),
                                &NKBrowserWindow::zoomOut);
    _zoomOutAction->setShortcuts(QKeySequence::ZoomOut);
    _zoomInAction = makeAction(QStringLiteral("imgZoomin"), tr("Agrandar"),
                               &NKBrowserWindow::zoomIn);
    _zoomInAction->setShortcuts(QKeySequence::ZoomIn);
    _historyAction = makeAction(QStringLiteral("imgHistory"), tr("Historia..."),
                                &NKBrowserWindow::popUpHistoryMenu);
    _printAction = makeAction(QStringLiteral("imgRecordPrint"), tr("Imprimir"),
                              &NKBrowserWindow::print);
    _excelAction = makeAction(QStringLiteral("imgExcel"), tr("Abrir con Excel"),
                              &NKBrowserWindow::excel);
    _calcAction = makeAction(QStringLiteral("imgScalc"), tr("Abrir con LibreOffice calc"),
                             &NKBrowserWindow::scalc);
    _firefoxAction = makeAction(QStringLiteral("imgFirefox"), tr("Abrir con Firefox"),
                                &NKBrowserWindow::firefox);
    _chromeAction = makeAction(QStringLiteral("imgChrome"), tr("Abrir con Chrome"),
                               &NKBrowserWindow::chrome);

    // The page's own actions come from the page the view holds now, so setPage() has to run before
    // this. Being added to the view, the actions form its context menu and their shortcuts work
    // while it has the focus.
    _view->addActions(pageActions());
    _view->addActions(toolActions());
    _view->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void NKBrowserWindow::buildToolBar()
{
    _toolBar = new QToolBar(tr("Navegación"), this);
    _toolBar->addActions(pageActions());
    _toolBar->addSeparator();
    _toolBar->addAction(_zoomOutAction);
    _toolBar->addAction(_zoomInAction);
    _toolBar->addSeparator();

    auto* scaleLabel = new QLabel(tr("Escala"), this);
    scaleLabel->setMargin(4);
    _toolBar->addWidget(scaleLabel);
    _zoomBox = new QSpinBox(this);
    _zoomBox->setSingleStep(ZoomStep);
    // The range has to come before the value: a new spin box ends at 99 and would cut 100 down to
    // that.
    _zoomBox->setRange(MinimumZoom, MaximumZoom);
    _zoomBox->setValue(100);
    _zoomBox->setSuffix(tr("%"));
    _zoomBox->setFocusPolicy(Qt::NoFocus);
    _toolBar->addWidget(_zoomBox);
    _toolBar->addSeparator();

    for (QAction* action : {_historyAction, _printAction, _excelAction, _calcAction,
                            _firefoxAction, _chromeAction})
        _toolBar->addAction(action);

    _progressLabel = new QLabel(tr("Progreso"), this);
    _progressLabel->setMargin(4);
    _toolBar->addWidget(_progressLabel);
    _progressBar = new QProgressBar(this);
    _toolBar->addWidget(_progressBar);
}

QList<QAction*> NKBrowserWindow::pageActions() const
{
    return {_view->pageAction(QWebEnginePage::Back), _view->pageAction(QWebEnginePage::Forward),
            _view->pageAction(QWebEnginePage::Reload), _view->pageAction(QWebEnginePage::Stop)};
}

QList<QAction*> NKBrowserWindow::toolActions() const
{
    return {_zoomOutAction, _zoomInAction, _historyAction, _printAction,
            _excelAction,   _calcAction,   _firefoxAction, _chromeAction};
}

void NKBrowserWindow::setProgramCommands(const QMap<QString, QString>& commands)
{
    _programs.setCommands(commands);
}

// ---- Files -------------------------------------------------------------------

QString NKBrowserWindow::reportFolder()
{
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
        + QStringLiteral("/Reports");
    // Only a folder made here is restricted to its owner; one already there keeps its permissions.
    // When it cannot be made the path is returned all the same, and the failure shows when a file
    // is written to it.
    if (!QFileInfo::exists(folder) && QDir().mkpath(folder))
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

QString NKBrowserWindow::pdfFileName()
{
    return reportFolder() + QStringLiteral("/Report.pdf");
}

QString NKBrowserWindow::htmlFileName()
{
    return reportFolder() + QStringLiteral("/Report.html");
}

// ---- Addresses ---------------------------------------------------------------

QUrl NKBrowserWindow::completedAddress(const QString& text)
{
    const QString address =
        text.contains(QLatin1String("://")) ? text : QStringLiteral("http://") + text;
    // Tolerant parsing encodes a space or a stray percent sign instead of rejecting the address.
    return QUrl(address, QUrl::TolerantMode);
}

// An empty text changes neither the page nor _currentAddress, which lets the constructor pass its
// default address straight on.
void NKBrowserWindow::load(QString url)
{
    if (url.isEmpty())
        return;
    const QUrl address = completedAddress(url);
    _view->load(address);
    // Kept in its completed form, so that the outside browsers also receive the scheme.
    _currentAddress = address.toString();
}

void NKBrowserWindow::setHtml(QString html)
{
    // Without a base address, relative links in the HTML have nothing to resolve against.
    // _currentAddress is left alone, so firefox() and chrome() still open the address given
    // before.
    _view->setHtml(html, QUrl());
}

// Unlike load(), takes the text as it is: no scheme is added, and an empty text is recorded too.
void NKBrowserWindow::setUrl(QString url)
{
    _view->setUrl(QUrl(url));
    _currentAddress = url;
}

QWebEngineSettings* NKBrowserWindow::settings()
{
    return _view->settings();
}

// ---- Tool bar ----------------------------------------------------------------

void NKBrowserWindow::showToolBar(bool on)
{
    _toolBar->setVisible(on);
}

void NKBrowserWindow::enableActions(bool enable)
{
    // Disabling the tool bar alone would not be enough, as the same actions also hang on the view
    // with their shortcuts and context menu.
    for (QAction* action : pageActions() + toolActions())
        action->setEnabled(enable);
    _toolBar->setEnabled(enable);
    _view->setContextMenuPolicy(enable ? Qt::ActionsContextMenu : Qt::NoContextMenu);
}

void NKBrowserWindow::zoomOut()
{
    // Going through the box keeps the number shown and the view in step, and the box holds the
    // limits: from 27, a step down asks for 22 and gives 25.
    _zoomBox->setValue(_zoomBox->value() - ZoomStep);
}

void NKBrowserWindow::zoomIn()
{
    _zoomBox->setValue(_zoomBox->value() + ZoomStep);
}

void NKBrowserWindow::setZoomFactor(int zoom)
{
    // Percent to factor: 125 becomes 1.25. A direct call scales the view without moving the zoom
    // box.
    _view->setZoomFactor(zoom / 100.0);
}

void NKBrowserWindow::loadFinish(bool ok)
{
    emit loadFinished(ok);
    _progressLabel->setText(ok ? tr("Cargada") : tr("Cancelada"));
}

void NKBrowserWindow::urlChange(QUrl url)
{
    emit urlChanged(url);
    _progressLabel->setText(tr("Cargando..."));
}

void NKBrowserWindow::focusInEvent(QFocusEvent* event)
{
    QFrame::focusInEvent(event);
    // The frame has no use for the keyboard itself; the focus goes on to the page so that keys
    // reach it.
    _view->setFocus(Qt::OtherFocusReason);
}

// ---- History -----------------------------------------------------------------

void NKBrowserWindow::fillHistoryMenu(QMenu* menu) const
{
    const QList<QWebEngineHistoryItem> items = _view->history()->items();
    const QFontMetrics metrics(font());
    QSet<QUrl> listed;
    // The history runs from oldest to newest, so it is read backwards. An address visited twice is
    // listed once, at its latest visit: A, B, A gives A, B. The limit counts distinct addresses,
    // not visits.
    for (auto it = items.crbegin(); it != items.crend() && listed.size() < HistoryMenuSize;
         ++it) {
        if (listed.contains(it->url()))
            continue;
        listed.insert(it->url());
        QAction* action = menu->addAction(
            QIcon(it->iconUrl().toLocalFile()),
            metrics.elidedText(it->title(), Qt::ElideRight, HistoryTitleWidth));
        // popUpHistoryMenu() reads the address back from here; the text may be cut and cannot
        // serve for it.
        action->setData(it->url());
    }
}

void NKBrowserWindow::popUpHistoryMenu()
{
    QMenu menu(this);
    fillHistoryMenu(&menu);
    // exec() waits until the menu closes and gives null when nothing was chosen. The view loads
    // the address directly, so _currentAddress does not change.
    if (const QAction* chosen = menu.exec(QCursor::pos()))
        _view->load(chosen->data().toUrl());
}

// ---- Printing and outside programs ---------------------------------------------

void NKBrowserWindow::print()
{
    // One print at a time, since each one writes the same file; a request made meanwhile is
    // dropped without a message.
    if (_printing)
        return;
    const QString fileName = pdfFileName();
    // A report printed earlier must never pass for this one.
    if (QFileInfo::exists(fileName) && !QFile::remove(fileName)) {
        reportFailure(tr("No se pudo reemplazar el reporte impreso '%1'").arg(fileName));
        return;
    }
    QPrinter* pdf = printer();
    pdf->setOutputFormat(QPrinter::PdfFormat);
    pdf->setOutputFileName(fileName);
    // Stays set after this method returns, because printToPdf() only starts the work; pdfPrinted()
    // clears it.
    _printing = true;
    _view->page()->printToPdf(fileName, pdf->pageLayout());
}

void NKBrowserWindow::pdfPrinted(const QString& fileName, bool success)
{
    // Cleared before the checks, so that a failed print does not block the next one.
    _printing = false;
    if (!success || !QFileInfo::exists(fileName)) {
        reportFailure(tr("No se pudo imprimir el reporte"));
        return;
    }
    openWith(NKExternalPrograms::PdfViewer, fileName);
}

void NKBrowserWindow::excel()
{
    saveAndOpen(Utf8, NKExternalPrograms::Excel);
}

void NKBrowserWindow::scalc()
{
    saveAndOpen(LocalEncoding, NKExternalPrograms::Calc);
}

void NKBrowserWindow::firefox()
{
    openWith(NKExternalPrograms::Firefox, _currentAddress);
}

void NKBrowserWindow::chrome()
{
    openWith(NKExternalPrograms::Chrome, _currentAddress);
}

void NKBrowserWindow::saveAndOpen(HtmlEncoding encoding, NKExternalPrograms::Program program)
{
    // The HTML arrives later, when the window may be gone. The guarded pointer is then null and
    // nothing is written or opened.
    QPointer<NKBrowserWindow> self(this);
    _view->page()->toHtml([self, encoding, program](const QString& html) {
        if (!self)
            return;
        const QString fileName = htmlFileName();
        QSaveFile file(fileName);
        // Characters the locale's codec cannot express are replaced in the file; UTF-8 keeps them.
        const QByteArray contents = encoding == Utf8
            ? html.toUtf8()
            : QTextCodec::codecForLocale()->fromUnicode(html);
        // The new contents go to a temporary file that commit() puts in place, so a failure up to
        // there leaves the previous report whole. The program is started only after commit(), when
        // the file is complete.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(contents) < 0
            || !file.commit()) {
            self->reportFailure(tr("No se pudo guardar el reporte en '%1'").arg(fileName));
            return;
        }
        self->openWith(program, fileName);
    });
}

void NKBrowserWindow::openWith(NKExternalPrograms::Program program, const QString& argument)
{
    // Covers only the start of the program; what goes wrong in it afterwards is not noticed here.
    if (!_programs.open(program, argument))
        reportFailure(tr("No se pudo abrir el reporte con el programa '%1'")
                          .arg(NKExternalPrograms::settingName(program)));
}

void NKBrowserWindow::reportFailure(const QString& text)
{
    emit warning(text);
}
