#pragma once
// Qt's own dialogs (file choosers, standard buttons) in Turkish.

namespace mivo {

// Installs Qt's Turkish translations; false when they are not on the machine.
bool QtCevirileriniYukle();

} // namespace mivo
