#pragma once
// What the program sets up around its application object; shared by the program and the tools
// that show its windows (the gallery), so they see what a user sees.

namespace mivo {

// Before the application object: the embedded card page's Chromium refuses its sandbox to root.
// (Its shared OpenGL context is made when the page is first shown, not here: see content/gomulusayfa.h.)
void UygulamaOncesiAyarla();
// Part of it: the embedded page drawn in software (Qt Quick's software renderer, Chromium without GPU),
// so it never turns the main window into an OpenGL surface that a machine without GPU cannot draw.
void GomuluSayfaYazilimla();
// After it: Turkish where the desktop says C or English, Qt's own texts in Turkish, the pictures.
void UygulamaSonrasiAyarla();

} // namespace mivo
