-- Records of the sales note's annulment, over those of the note's save: the
-- petty cash that receives a cash sale, with its account.
INSERT INTO ptcPettyCash (pkyPettyCash, fldPettyCashName) VALUES (1, 'Caja central');
INSERT INTO ptcPettyCashConfig (pkyPettyCashConfig, codPettyCashAccount) VALUES (1, 1110101);
