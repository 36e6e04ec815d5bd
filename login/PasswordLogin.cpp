/*
 * Turns the host's calls into changes of the login window and the user's clicks into login
 * requests. uiSetup has to run before the other calls that touch widgets, since it creates them
 * and connects their signals. The text setters write straight into those widgets and the getters
 * read them back, so what the user types is what the host gets. setState steers the flow: it
 * decides whether Ok can be pressed, starts the automatic login and offers the change of password.
 * Both ways of logging in end in authenticate, whose third argument carries the new password when
 * there is one.
 */
#include "PasswordLogin.h"

#include "PasswordLoginLog.h"

#include <QIcon>
#include <QPushButton>
#include <QStandardItemModel>

namespace {

// Heights of the window without and with the connection group.
constexpr int CompactHeight = 443;
constexpr int AdvancedHeight = 555;
// The width asked for when the height changes; the window's fixed width wins.
constexpr int RequestedWidth = 509;
// The first server version that lets users change their password.
constexpr int PasswordChangeMajorVersion = 2;

} // namespace

// Creates no widgets; that waits for uiSetup.
PasswordLogin::PasswordLogin(QWidget* parent)
    : NKCAuthcomBase(parent)
    , Ui::uiPasswordLogin()
{
}

int PasswordLogin::progress()
{
    return pbrProgress->value();
}

int PasswordLogin::state()
{
    return _state;
}

QString PasswordLogin::clientVersion()
{
    return lblClientVersion->text();
}

QString PasswordLogin::company()
{
    return ledCompany->text();
}

QString PasswordLogin::companyPassword()
{
    return ledCompanyPassword->text();
}

QString PasswordLogin::login()
{
    return ledUser->text();
}

QString PasswordLogin::identifierName()
{
    return tr("Standard Login");
}

// A fixed identifier, kept out of tr so that it stays the same in every language, unlike
// identifierName.
QString PasswordLogin::identifierType()
{
    return QStringLiteral("AuthcomPassword");
}

QString PasswordLogin::port()
{
    return ledPort->text();
}

QString PasswordLogin::variantToString(const QVariant& value)
{
    return value.toString();
}

QString PasswordLogin::server()
{
    return ledServer->text();
}

QString PasswordLogin::serverVersion()
{
    return lblServerVersion->text();
}

QString PasswordLogin::stateText()
{
    return lblState->text();
}

QString PasswordLogin::message()
{
    return lblMessage->text();
}

void PasswordLogin::uiSetup()
{
    setupUi(this);
    setWindowTitle(tr("Autenticación"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/Images/imgDolvanLogo.png")));

    showAdvanced(false);
    pbtChange->hide();
    // Two conditions guard this button: offerPasswordChange shows it, and setUser enables it once
    // a user is picked from the list.
    pbtChange->setEnabled(false);
    buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Cancelar"));

    connect(this, &NKCAuthcomBase::dataModelChanged, this, &PasswordLogin::setViewModel);
    connect(pbtExit, &QPushButton::clicked, this, &QWidget::close);
    connect(pbtOk, &QPushButton::clicked, this, &PasswordLogin::authenticateFromUI);
    // clicked hands over the button's checked state, which becomes the argument of showAdvanced.
    connect(pbtAdvanced, &QPushButton::clicked, this, &PasswordLogin::showAdvanced);
    connect(tbtReconnect, &QToolButton::clicked, this, &PasswordLogin::connectToServerFromUI);
    connect(tvwUser, &QTreeView::clicked, this, &PasswordLogin::setUser);
    connect(pbtChange, &QPushButton::clicked, this, &PasswordLogin::setChangeTab);
    connect(buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
            &PasswordLogin::setMainTab);
    connect(buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
            &PasswordLogin::chPassAndLoginFromUI);
    // Ok is the window's default button: Enter in the password presses it
    // (a disabled button ignores the press); Enter in the name moves on to
    // the password.
    connect(ledUser, &QLineEdit::returnPressed, ledUserPassword, qOverload<>(&QWidget::setFocus));
    connect(ledUserPassword, &QLineEdit::returnPressed, pbtOk, &QPushButton::click);
}

void PasswordLogin::setClientVersion(const QString& version)
{
    lblClientVersion->setText(version);
}

void PasswordLogin::setCompany(const QString& company)
{
    ledCompany->setText(company);
}

void PasswordLogin::setCompanyPassword(const QString& password)
{
    ledCompanyPassword->setText(password);
}

void PasswordLogin::setLogin(const QString& login)
{
    ledUser->setText(login);
}

void PasswordLogin::setPort(const QString& port)
{
    ledPort->setText(port);
}

void PasswordLogin::setProgress(int progress)
{
    pbrProgress->setValue(progress);
}

void PasswordLogin::setServer(const QString& server)
{
    ledServer->setText(server);
}

// Call this before setState: offerPasswordChange reads the version from this label, and only when
// the state changes.
void PasswordLogin::setServerVersion(const QString& version)
{
    lblServerVersion->setText(version);
}

// Disconnected and unknown values return early, so only Negotiated and LoggedIn reach the offer of
// a password change. An unknown value is still stored, but leaves the buttons as they were.
void PasswordLogin::setState(int state)
{
    _state = state;
    switch (state) {
    case Disconnected:
        pbtOk->setEnabled(false);
        return;
    case Negotiated:
        // Only the exact text "1" turns the automatic login on; "true" or an empty text waits for
        // the user. Ok is not enabled on this path, because the login is already on its way.
        if (_autoLogin == QLatin1String("1")) {
            authenticateFromUI();
            ++_automaticLogins;
            qCDebug(lcLogin) << "automatic login number" << _automaticLogins;
        } else {
            pbtOk->setEnabled(true);
        }
        break;
    case LoggedIn:
        pbtOk->setEnabled(false);
        break;
    default:
        return;
    }
    offerPasswordChange();
}

void PasswordLogin::setStateText(const QString& text)
{
    lblState->setText(text);
}

void PasswordLogin::setMessage(const QString& message)
{
    lblMessage->setText(message);
}

void PasswordLogin::setPassword(const QString& password)
{
    ledUserPassword->setText(password);
}

// Takes effect at the next Negotiated state, so it has to be set before that state arrives.
void PasswordLogin::setAutoLogin(const QString& autoLogin)
{
    _autoLogin = autoLogin;
}

// Also called by setState for the automatic login, so the name and password must be in their
// fields by then.
void PasswordLogin::authenticateFromUI()
{
    lblState->setText(tr("Autenticando"));
    authenticate(ledUser->text(), ledUserPassword->text(), QString());
}

// The pack size and the compression come from the base class, as this window has no fields for
// them. Edits to the connection fields have no effect until this runs.
void PasswordLogin::connectToServerFromUI()
{
    connectToServer(ledServer->text(), ledPort->text(), ledCompany->text(),
                    ledCompanyPassword->text(), packMaxCount(), compressionFactor());
}

void PasswordLogin::showAdvanced(bool visible)
{
    gbxAdvanced->setVisible(visible);
    const int height = visible ? AdvancedHeight : CompactHeight;
    // Equal minimum and maximum fix the height, so they must change together: 443 when compact,
    // 555 with the group shown.
    setMinimumHeight(height);
    setMaximumHeight(height);
    resize(RequestedWidth, height);
}

// Each failed check reports in the state label and sends nothing. With current "a" and new "b"
// typed twice, authenticate gets "a" as the password and "b" as the new one.
void PasswordLogin::chPassAndLoginFromUI()
{
    if (ledNewPass2->text() != ledNewPass->text()) {
        lblState->setText(tr("Nuevo password no coincide"));
        return;
    }
    if (ledNewPass2->text() == ledPass->text()) {
        lblState->setText(tr("Nuevo password es el mismo al anterior"));
        return;
    }
    lblState->setText(tr("Autenticando"));
    authenticate(ledUser->text(), ledPass->text(), ledNewPass->text());
}

void PasswordLogin::setChangeTab()
{
    swdIdentifierType->setCurrentWidget(chgPassword);
}

void PasswordLogin::setMainTab()
{
    swdIdentifierType->setCurrentWidget(PasswordSHA1);
}

// Fills in the name only; the focus moves to the password, which the user still has to type.
void PasswordLogin::setUser(QModelIndex index)
{
    if (!index.isValid())
        return;
    ledUser->setText(index.data(Qt::DisplayRole).toString());
    ledUserPassword->setFocus();
    pbtChange->setEnabled(true);
}

void PasswordLogin::setViewModel()
{
    tvwUser->setModel(dataModel());
}

void PasswordLogin::offerPasswordChange()
{
    // The text before the first dot is the major version: "2.10.1" gives 2 and shows the button,
    // "1.9" gives 1 and does not. An empty or non-numeric text gives 0. The button is never hidden
    // again here.
    const int majorVersion =
        lblServerVersion->text().section(QLatin1Char('.'), 0, 0).toInt();
    if (majorVersion >= PasswordChangeMajorVersion)
        pbtChange->show();
}
