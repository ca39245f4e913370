// The choice of time signature for a new grid.
#pragma once

#include <string>

class QWidget;

namespace quarnel::ui {

// Offers the eight metres in index order, "4/4" preselected; false when the user cancels.
bool Choisir_Metrique(QWidget* parent, std::string& metrique);

} // namespace quarnel::ui
