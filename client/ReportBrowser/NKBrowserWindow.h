#ifndef NKBROWSERWINDOW_H
#define NKBROWSERWINDOW_H

#include "NKExternalPrograms.h"
#include "NKReportBrowser.h"
#include "NKReportBrowserExport.h"

#include <QFrame>
#include <QUrl>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QProgressBar;
class QSpinBox;
class QToolBar;
class QWebEnginePage;
class QWebEngineSettings;
class QWebEngineView;

// The report viewer: a top-level window with a web view of the report and
// voucher pages that the server side renders, and a tool bar to zoom, go
// back through the pages seen, print the page to a PDF file that the
// system's viewer then opens, and hand the page to a spreadsheet (as a saved
// HTML file) or to an outside web browser (as its address).
//
// The files go to a folder of the user's own (reportFolder()) and are
// replaced on every use. A report's address carries the session's token: it
// never goes to the log.
class DOLVAN_REPORTBROWSER_EXPORT NKBrowserWindow : public QFrame, public NKReportBrowser
{
    Q_OBJECT

public:
    static constexpr int ZoomStep = 5;
    static constexpr int MinimumZoom = 25;
    static constexpr int MaximumZoom = 250;
    // Distinct addresses the history menu offers at most.
    static constexpr int HistoryMenuSize = 20;

    explicit NKBrowserWindow(const QString& url = QString(), QWebEnginePage* page = nullptr,
                             QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~NKBrowserWindow() override;

    // The folder of the report files of this user, made when missing.
    static QString reportFolder();
    static QString pdfFileName();
    static QString htmlFileName();
    // An address as load() completes it: "http://" in front of a text that
    // names no scheme.
    static QUrl completedAddress(const QString& text);

    // The address the outside browsers open: the one last given to the
    // window, not the page the user navigated to since.
    QString currentAddress() const { return _currentAddress; }
    QWebEngineView* view() const { return _view; }
    QToolBar* toolBar() const { return _toolBar; }
    QSpinBox* zoomBox() const { return _zoomBox; }
    QLabel* progressLabel() const { return _progressLabel; }
    // The printer of the PDF files, made the first time a page is printed.
    QPrinter* printer() const;
    // The eight actions of the tool bar, in its order.
    QList<QAction*> toolActions() const;
    // Fills the menu with the pages of the view's history, newest first.
    void fillHistoryMenu(QMenu* menu) const;
    // Programs that open the printed and saved reports.
    void setProgramCommands(const QMap<QString, QString>& commands) override;
    QWidget* browserWindow() override { return this; }

signals:
    void loadFinished(bool ok);
    void urlChanged(QUrl url);
    // A report that could not be printed or handed to a program.
    void warning(QString text);

public slots:
    void load(QString url);
    void setHtml(QString html);
    void showToolBar(bool on);
    void enableActions(bool enable);
    void setUrl(QString url) override;
    void print();
    void excel();
    void scalc();
    void chrome();
    void firefox() override;
    QWebEngineSettings* settings();
    void zoomOut();
    void zoomIn();
    void setZoomFactor(int zoom);
    void popUpHistoryMenu();
    void loadFinish(bool ok);
    void urlChange(QUrl url);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    // Encoding of the saved page.
    enum HtmlEncoding { Utf8, LocalEncoding };

    QAction* makeAction(const QString& icon, const QString& text, void (NKBrowserWindow::*slot)());
    void buildActions();
    void buildToolBar();
    QList<QAction*> pageActions() const;
    void pdfPrinted(const QString& fileName, bool success);
    void saveAndOpen(HtmlEncoding encoding, NKExternalPrograms::Program program);
    void openWith(NKExternalPrograms::Program program, const QString& argument);
    void reportFailure(const QString& text);

    QAction* _zoomOutAction = nullptr;
    QAction* _zoomInAction = nullptr;
    QAction* _historyAction = nullptr;
    QAction* _printAction = nullptr;
    QAction* _excelAction = nullptr;
    QAction* _calcAction = nullptr;
    QAction* _firefoxAction = nullptr;
    QAction* _chromeAction = nullptr;
    mutable std::unique_ptr<QPrinter> _printer;
    QWebEngineView* _view = nullptr;
    QToolBar* _toolBar = nullptr;
    QSpinBox* _zoomBox = nullptr;
    QProgressBar* _progressBar = nullptr;
    QLabel* _progressLabel = nullptr;
    QString _currentAddress;
    NKExternalPrograms _programs;
    bool _printing = false;
};

#endif // NKBROWSERWINDOW_H
