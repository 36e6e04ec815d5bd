/*
 * Writes the two XML login documents and passes them on through signals, without sending anything
 * itself. connectToServer and authenticate call the const document writers, which fetch the client
 * version and the identifier type from the derived form, and emit the text they get. baseSetup
 * creates the user model and the default settings; setDataModel later swaps that model for
 * another, and the window owns whichever one it holds.
 */
#include "NKCAuthcomBase.h"

#include "NKClientAddress.h"
#include "NKDiskCache.h"
#include "NKRequestWriter.h"
#include "NKVersion.h"

#include <QCoreApplication>
#include <QStandardItemModel>
#include <QXmlStreamWriter>

namespace {

// A login document: the root element holding one text element per entry.
// Neither document travels inside an ActionRequest.
QString loginDocument(const QString& root, const NKRequestElements& elements)
{
    // The writer escapes the texts, so a password with "&" or "<" still gives well-formed XML. The
    // elements come out in the order of the list.
    QString text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(root);
    for (const auto& element : elements)
        writer.writeTextElement(element.first, element.second);
    writer.writeEndElement();
    writer.writeEndDocument();
    return text;
}

} // namespace

NKCAuthcomBase::NKCAuthcomBase(QWidget* parent)
    : QWidget(parent)
{
}

NKCAuthcomBase::~NKCAuthcomBase() = default;

QString NKCAuthcomBase::authenticateXML(const QString& login, const QString& password,
                                        const QString& newPassword) const
{
    // The host caches the user's picture under the login with its white
    // space simplified; the hash of that copy tells the server which
    // picture the client already holds.
    const QString iconHash = NKDiskCache::hash(QCoreApplication::applicationDirPath(),
                                               QStringLiteral("User"), login.simplified());
    return loginDocument(QStringLiteral("Authenticate"),
                         {{QStringLiteral("Login"), login},
                          {QStringLiteral("Password"), password},
                          {QStringLiteral("NewPassword"), newPassword},
                          {QStringLiteral("IdentifierType"),
                           mutableSelf()->identifierType()},
                          {QStringLiteral("IconHash"), iconHash}});
}

NKCAuthcomBase* NKCAuthcomBase::mutableSelf() const
{
    return const_cast<NKCAuthcomBase*>(this);
}

QString NKCAuthcomBase::compressionFactor() const
{
    return _compressionFactor;
}

QString NKCAuthcomBase::connectToServerXML(const QString& company, const QString& companyPassword,
                                           const QString& packMaxCount,
                                           const QString& compressionFactor) const
{
    // Read anew for each document, so a network that changed since the last attempt is reported as
    // it is now.
    const NKClientAddress address = NKClientAddress::ofThisMachine();
    return loginDocument(QStringLiteral("NegotiateConnection"),
                         {{QStringLiteral("ClientVersion"),
                           mutableSelf()->clientVersion()},
                          {QStringLiteral("ClientMAC"), address.hardwareAddress()},
                          {QStringLiteral("ClientIP"), address.addresses()},
                          {QStringLiteral("PackMaxCount"), packMaxCount},
                          {QStringLiteral("CompressionFactor"), compressionFactor},
                          {QStringLiteral("Company"), company},
                          {QStringLiteral("CompanyPassword"), companyPassword},
                          {QStringLiteral("OperatingSystem"), NKVersion::operatingSystemLiteral()}});
}

QString NKCAuthcomBase::packMaxCount() const
{
    return _packMaxCount;
}

void NKCAuthcomBase::authenticate(const QString& login, const QString& password,
                                  const QString& newPassword)
{
    emit authenticateRequested(authenticateXML(login, password, newPassword));
}

void NKCAuthcomBase::baseSetup()
{
    // Deleting the old model first lets this run again without piling up models. dataModelChanged
    // is not emitted here, so a pointer taken from dataModel() before must be fetched again.
    delete _dataModel;
    _dataModel = new QStandardItemModel(this);
    _compressionFactor = QStringLiteral("0");
    _packMaxCount = QStringLiteral("300");
}

void NKCAuthcomBase::connectToServer(const QString& server, const QString& port,
                                     const QString& company, const QString& companyPassword,
                                     const QString& packMaxCount,
                                     const QString& compressionFactor)
{
    // The pack size and compression sent are the arguments; the values held by the setters are not
    // consulted.
    emit connectToServerRequested(
        server, port, connectToServerXML(company, companyPassword, packMaxCount, compressionFactor));
}

void NKCAuthcomBase::setCompressionFactor(const QString& factor)
{
    _compressionFactor = factor;
}

void NKCAuthcomBase::setPackMaxCount(const QString& count)
{
    _packMaxCount = count;
}

void NKCAuthcomBase::setDataModel(QStandardItemModel* model)
{
    // Setting the model already held must not delete it, so that case only emits the signal. Null
    // is accepted and leaves the window without a model. A new model becomes this window's child,
    // so the caller must not delete it.
    if (model != _dataModel) {
        delete _dataModel;
        _dataModel = model;
        if (_dataModel)
            _dataModel->setParent(this);
    }
    emit dataModelChanged();
}
