#pragma once
// The program version the server expects, set by the operator when a new setup is published.
namespace dealer {

class Veritabani;
// 0 when the operator has set none (each account's own version holds then).
int beklenenVersiyon(Veritabani& db);

} // namespace dealer
