#ifndef NKCLIENTWIZARD_H
#define NKCLIENTWIZARD_H

#include <QWizard>

class QGridLayout;
class QLabel;
class QLineEdit;

class IntroPage;
class ServerPage;
class CompanyPage;
class ParameterPage;
class IDPage;
class EndPage;

// The first-run wizard: it asks for the server, the company, the
// transmission parameters and the identification method and writes them
// into the configuration file when the user presses Finish. It validates
// nothing; the login form lets the user correct the connection later.
class NKClientWizard : public QWizard
{
    Q_OBJECT

public:
    enum PageId { IntroPageId, ServerPageId, CompanyPageId, ParameterPageId, IDPageId, EndPageId };

    explicit NKClientWizard(QWidget* parent = nullptr);

    // The configuration file, in the working directory.
    static QString configurationFileName();
    // The help of a page; any other id gives the general help.
    static QString helpText(int pageId);

    // The word-wrapped explanation at the top of every page.
    static QLabel* createExplanation(const QString& text, QWidget* page);
    // The grid of a page with two fields: the explanation across the first
    // row, the captions and their line edits in the two rows below.
    static QGridLayout* createFieldGrid(QLabel* explanation, const QString& firstCaption, QLineEdit* first,
                                        const QString& secondCaption, QLineEdit* second);

public slots:
    // Writes the configuration file, readable and writable by its owner
    // only since it holds the company password; false when it could not be
    // written, which is shown to the user.
    bool saveSettings();
    void showHelp();

private:
    IntroPage* m_introPage;
    ServerPage* m_serverPage;
    CompanyPage* m_companyPage;
    ParameterPage* m_parameterPage;
    IDPage* m_idPage;
    EndPage* m_endPage;
};

#endif // NKCLIENTWIZARD_H
