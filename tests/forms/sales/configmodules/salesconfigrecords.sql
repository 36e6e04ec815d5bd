-- Records of the sales forms' own tests, on top of the sales records: the
-- card company the sales configuration names (the sales note's tests have a
-- client of that key instead).
INSERT INTO agnCompany (pkyCompany, fldName, fldNIT, fldIsClient, fldIsSupplier)
VALUES (5, 'Red de Tarjetas S.A.', '1122334', 0, 1);
