-- Demo record of the fixed-assets configuration: assets not yet received
-- wait on the furniture account.
INSERT INTO fxaFixedAssetsConfig (pkyFixedAssetsConfig, codOutstandingAccount) VALUES (1, 1201);
