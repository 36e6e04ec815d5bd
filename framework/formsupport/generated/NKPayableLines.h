#ifndef NKPAYABLELINES_H
#define NKPAYABLELINES_H

#include <Qt>

// The expense lines of an account payable (FormAccountsPayableDetail) as
// the payable, the forms that generate payables and the payments read
// them: the grid's columns, in the order of the lines' table, the item
// roles the lines carry beyond the framework's, and the document types a
// line names.
namespace NKPayableLines {

enum Column : int {
    KeyColumn = 0,
    PayableColumn = 1,
    ConceptColumn = 2,
    DocumentTypeColumn = 3,
    AmountColumn = 4,
    // The invoice or air ticket generated for the line (its local id until
    // the save).
    InvoiceColumn = 5,
    ItemColumn = 6,
    // The import document generated for the line.
    ImportDocumentColumn = 7,
    // What a later document covered of the line.
    RedeemedColumn = 8,
};

enum Role : int {
    // Key cell: the line's sequence, the row it was created at; its local
    // id is "LID - payAccountsPayableDetail - <sequence>".
    SequenceRole = 355,
    // Concept cell: the concept controls an item (bool), its exempt
    // percent, the exempt amount of the line's document and the VAT of a
    // later document.
    ItemControlRole = 331,
    ExemptPercentRole = 356,
    ExemptAmountRole = 376,
    LaterVatRole = 407,
    // Amount cell: the amount of the line's document, the VAT of the
    // document and its discount.
    DocumentAmountRole = 366,
    DocumentVatRole = 308,
    DocumentDiscountRole = 309,
    // Invoice cell of a line of type 7: "1" on the line that generates the
    // common invoice, "0" on the others.
    CommonInvoiceRole = 359,
    // Redeemed cell: the gross total of a later document.
    LaterGrossRole = 327,
};

// The document a line names (column 3).
namespace DocumentType {
constexpr char Invoice[] = "1";
constexpr char Later[] = "2";
constexpr char Retentions[] = "3";
constexpr char ImportDocument[] = "4";
constexpr char AirTicket[] = "5";
constexpr char None[] = "6";
constexpr char CommonInvoice[] = "7";
} // namespace DocumentType

} // namespace NKPayableLines

#endif // NKPAYABLELINES_H
