#pragma once
// What the program sets up around its application object; shared by the program and the tools
// that show its windows (the gallery), so they see what a user sees.

namespace mivo {

// Before the application object: the embedded card page (Qt WebEngine) shares the windows'
// OpenGL contexts, and its Chromium refuses its sandbox to root.
void UygulamaOncesiAyarla();
// After it: Turkish where the desktop says C or English, Qt's own texts in Turkish, the pictures.
void UygulamaSonrasiAyarla();

} // namespace mivo
