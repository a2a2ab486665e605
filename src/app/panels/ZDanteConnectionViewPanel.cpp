#include "app/panels/ZDanteConnectionViewPanel.h"

ZDanteConnectionViewPanel::ZDanteConnectionViewPanel() : ZBaseTitleBarPanel(nullptr, 4) {}
ZDanteConnectionViewPanel::~ZDanteConnectionViewPanel() = default;
