-- The ways an early collection comes in by: petty cash, a check, a bank
-- movement and a card.
INSERT INTO payPaymentRoute (pkyPaymentRoute, fldPaymentRouteName, codPaymentRouteAccount)
VALUES (1, 'Caja', 1101), (2, 'Cheque', NULL), (3, 'Banco', 1104), (4, 'Tarjeta', NULL);
