-- Records of the sales note's annulment, over those of the note's save.

-- An order note of number 57, used by a sales note (status 2, marked used);
-- its number was moved to book 2, where it is in use (status 3), and left a
-- dead line (status 6) in book 1.
INSERT INTO slsOrderNote (pkyOrderNote, fldDate, fldNumber, codStatus, codSeller, codClient, codWarehouse,
    codSalesPlace, codCurrency, codType, fldGrossTotal, fldNetTotal, fldIsModified, txtDescription)
VALUES (30, '2026-01-10', 57, 2, 2, 5, 1, 1, 1, 1, 21, 21, 1, '');

-- A book of seller 2, not used yet, with a free number (status 5) for an
-- order note of the test.
INSERT INTO slsOrderNoteCounterfoil (pkyOrderNoteCounterfoil, fldSerial, fldIsUsed, codSeller,
    codDefaultWarehouse, codDefaultSalesPlace, fldDate, fldStartNumber, fldEndNumber, txtDescription)
VALUES (3, 'C', 0, 2, 1, 1, '2026-03-01', 151, 200, '');
INSERT INTO slsOrderNoteCounterfoilDetail (pkyOrderNoteCounterfoilDetail, codOrderNoteCounterfoil, fldNumber,
    codStatus, fldUseDate)
VALUES (10, 3, 160, 5, NULL);
