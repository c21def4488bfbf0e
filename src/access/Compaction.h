#pragma once

// Compacts data/Data.mdb and then data/Link.mdb in place, through data/Compact.mdb.
// A database is replaced only by a complete copy that holds every table with as many
// rows as the original; a failure leaves it as it was and shows
// "データの最適化中にエラーが発生しました。". While another program holds either file open,
// neither is compacted and the user is told which file (heldDatabaseText). Afterwards no
// connection is open.
void DB_Compact();
