#include "app/panels/ZBaseTitleBarPanel.h"

#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "gui/foundation/ZGUIConstant.h"
#include "objects/ZComponentEditingAttributes.h"

#include <cmath>

int ZBaseTitleBarPanel::ZtitleBarHeight(ZorvanTitleBarTypes kind)
{
    switch (kind)
    {
    case Z_TITLE_BAR_PLAIN:
        return 15;
    case Z_TITLE_BAR_PROJECT:
    case Z_TITLE_BAR_LUA_EDITOR:
        return 30;
    default:
        return 0;
    }
}

ZBaseTitleBarPanel::ZBaseTitleBarPanel(ZBaseTitleBarPanel* parent) : titleBarKind(Z_TITLE_BAR_PLAIN)
{
    zinitializePanel(parent);
}

ZBaseTitleBarPanel::ZBaseTitleBarPanel(ZBaseTitleBarPanel* parent, ZorvanTitleBarTypes kind) : titleBarKind(kind)
{
    zinitializePanel(parent);
}

void ZBaseTitleBarPanel::zinitializePanel(ZBaseTitleBarPanel* parent)
{
    parentPanel = parent;
    hasParent = parent != nullptr;

    content = std::make_unique<juce::Component>();
    scrollWindow = std::make_unique<ZScrollWindow>();
    scrollWindow->setViewedComponent(content.get(), false);
    addAndMakeVisible(*scrollWindow);

    const bool noNetwork = ZSystemSetting::C_Singleton.noNetworkInterface;
    switch (titleBarKind)
    {
    case Z_TITLE_BAR_PLAIN:
        titleBar = std::make_unique<ZTitleBar>();
        titleBar->ZshowButton(Z_TITLE_CLOSE);
        if (hasParent)
            titleBar->ZshowButton(Z_TITLE_MAXIMIZE);
        titleBar->ZsetColour(ZGUIConstant::C_editorTitleBarColour);
        break;
    case Z_TITLE_BAR_PROJECT:
        titleBar = std::make_unique<ZProjectTitleBar>(!noNetwork);
        break;
    case Z_TITLE_BAR_LUA_EDITOR:
        titleBar = std::make_unique<ZLuaEditorTitleBar>(!noNetwork);
        break;
    default:
        break;
    }
    if (titleBar != nullptr)
    {
        titleBar->ZaddTitleBarListener(this);
        addAndMakeVisible(*titleBar);
    }

    if (hasParent)
    {
        constrainer = std::make_unique<juce::ComponentBoundsConstrainer>();
        constrainer->setMinimumSize(120, 50);
        constrainer->setMaximumSize(std::numeric_limits<int>::max() / 2, std::numeric_limits<int>::max() / 2);
        constrainer->setMinimumOnscreenAmounts(0x0FFFFFFF, 0x0FFFFFFF, 0x0FFFFFFF, 0x0FFFFFFF);
        border = std::make_unique<juce::ResizableBorderComponent>(this, constrainer.get());
        border->setBorderThickness(juce::BorderSize<int>(3));
        addAndMakeVisible(*border);
        ZupdateMaximumPanelSize();
    }
    hidden = true;
    setVisible(false);
    ZshowPanel();
}

ZBaseTitleBarPanel::~ZBaseTitleBarPanel()
{
    if (titleBar != nullptr)
        titleBar->ZremoveTitleBarListener(this);
    border.reset();
    constrainer.reset();
    panelListeners.clear();
    titleBar.reset();
    scrollWindow.reset();
}

// ---- listeners and names ----

void ZBaseTitleBarPanel::ZaddPanelListener(ZPanelListener* listener)
{
    if (listener != nullptr)
        panelListeners.addIfNotAlreadyThere(listener);
}

void ZBaseTitleBarPanel::ZsetPanelName(const juce::String& name)
{
    if (titleBar != nullptr)
        titleBar->ZsetTitle(name);
}

void ZBaseTitleBarPanel::ZdisplaySelectedRequest(ZBaseContainer*)
{
    zcallPanelListeners([this](ZPanelListener& l) { l.ZpanelSelectedRequestHandler(this); });
}

void ZBaseTitleBarPanel::ZdisplayPresetModifiedRequest(unsigned short presetID)
{
    zcallPanelListeners([presetID](ZPanelListener& l) { l.ZpanelPresetModifiedRequestHandler(presetID); });
}

// ---- show, hide, select, mode ----

void ZBaseTitleBarPanel::ZshowPanel()
{
    if (!hidden)
        return;
    setVisible(true);
    hidden = false;
    ZsetSelectState(true);
}

void ZBaseTitleBarPanel::ZhidePanel()
{
    if (hidden)
        return;
    setVisible(false);
    hidden = true;
    if (maximised)
        zrestore();
}

void ZBaseTitleBarPanel::ZsetSelectState(bool s)
{
    selected = s;
    if (s)
        toFront(true);
    if (titleBar != nullptr)
        titleBar->ZsetSelected(s);
}

void ZBaseTitleBarPanel::ZsetPanelSelected(ZBaseTitleBarPanel* selectedPanel)
{
    ZsetSelectState(this == selectedPanel);
}

bool ZBaseTitleBarPanel::ZisHiddenInChain() const
{
    for (auto* p = this; p != nullptr; p = p->parentPanel)
        if (p->hidden)
            return true;
    return false;
}

void ZBaseTitleBarPanel::ZsetPanelOperatingMode(ZorvanGUIOperatingMode mode, juce::int64 deviceID,
                                                ZDeviceGenericParameterID* parameterID)
{
    operatingMode = mode;
    operatingDeviceID = deviceID;
    operatingParameterID = parameterID;
    if (titleBar != nullptr)
        titleBar->ZsetColour(mode != Z_GUI_EDIT_MODE ? ZGUIConstant::C_editorOnlineTitleBarColour
                                                     : ZGUIConstant::C_editorTitleBarColour);
}

// ---- zoom ----

void ZBaseTitleBarPanel::ZsetContentZoomScale(float scale)
{
    if (titleBar != nullptr)
        titleBar->ZsetSliderScale(scale);
    if (editingAttributes != nullptr && operatingMode == Z_GUI_EDIT_MODE &&
        std::abs(editingAttributes->scale - (double) scale) * 100.0 >= 1.0)
    {
        editingAttributes->scale = scale;
        ZsetContentModified();
    }
}

void ZBaseTitleBarPanel::ZtitleZoomScaleChangedHandler(double scale)
{
    ZsetContentZoomScale((float) scale);
}

void ZBaseTitleBarPanel::ZdisplayZoomChangeRequest(float delta)
{
    if (titleBar == nullptr)
        return;
    // The wheel zooms the content too, not only the slider.
    ZsetContentZoomScale((float) juce::jlimit(0.3, 1.0, titleBar->ZgetSliderScale() + delta));
}

// ---- title-bar buttons ----

void ZBaseTitleBarPanel::ZtitleSelectedHandler()
{
    ZsetSelectState(true);
}

void ZBaseTitleBarPanel::ZtitleButtonActionHandler(int buttonID)
{
    switch (buttonID)
    {
    case Z_TITLE_CLOSE:
        zcallPanelListeners([this](ZPanelListener& l) { l.ZpanelCloseHandler(this); });
        break;
    case Z_TITLE_SAVE:
        zcallPanelListeners([this](ZPanelListener& l) { l.ZpanelSaveHandler(this); });
        break;
    case Z_TITLE_MAXIMIZE:
        zmaximise();
        break;
    case Z_TITLE_RESUME:
        zrestore();
        break;
    default:
        ZLogger::Zlog(ZLOG_ERROR, ("ZBaseTitleBarPanel::ZtitleButtonActionHandler: Unexpected title bar button ID:" +
                                   juce::String(buttonID))
                                      .toRawUTF8());
        break;
    }
}

void ZBaseTitleBarPanel::zmaximise()
{
    maximised = true;
    if (hasParent && titleBar != nullptr)
    {
        titleBar->ZhideButton(Z_TITLE_MAXIMIZE);
        titleBar->ZshowButton(Z_TITLE_RESUME);
    }
    if (border != nullptr)
        border->setVisible(false);
    const int top = parentPanel != nullptr ? parentPanel->ZgetChildOffset() : ZgetChildOffset();
    zapplyBounds(2, top, maximumWidth, maximumHeight);
}

void ZBaseTitleBarPanel::zrestore()
{
    maximised = false;
    if (hasParent && titleBar != nullptr)
    {
        titleBar->ZshowButton(Z_TITLE_MAXIMIZE);
        titleBar->ZhideButton(Z_TITLE_RESUME);
    }
    if (border != nullptr)
        border->setVisible(true);
    zapplyBounds(normalX, normalY, normalWidth, normalHeight);
}

// ---- sizes ----

int ZBaseTitleBarPanel::ZgetCurrentWidth() const
{
    return maximised ? maximumWidth : tiled ? tileWidth : normalWidth;
}

int ZBaseTitleBarPanel::ZgetCurrentHeight() const
{
    return maximised ? maximumHeight : tiled ? tileHeight : normalHeight;
}

void ZBaseTitleBarPanel::zapplyBounds(int x, int y, int width, int height)
{
    const bool keep = !maximised && !tiled;
    const juce::Rectangle<int> normal(normalX, normalY, normalWidth, normalHeight);
    setBounds(x, y, width, height);
    // The layout stores what it sees as the normal bounds; a maximised or tiled placement must not.
    if (!keep)
    {
        normalX = normal.getX();
        normalY = normal.getY();
        normalWidth = normal.getWidth();
        normalHeight = normal.getHeight();
    }
}

void ZBaseTitleBarPanel::ZupdateMaximumPanelSize()
{
    int above = 0;
    if (parentPanel != nullptr)
    {
        const int parentTitle = parentPanel->ZgetTitleBarHeight();
        maximumWidth = parentPanel->getWidth() - 4;
        maximumHeight = parentPanel->getHeight() - parentTitle - 4;
        above = parentTitle;
    }
    else if (auto* parentComponent = getParentComponent())
    {
        maximumWidth = parentComponent->getWidth() - 4;
        maximumHeight = parentComponent->getHeight();
        above = ZgetTitleBarHeight();
    }
    else
        return; // no room known yet: nothing to keep the panel inside
    if (maximised)
    {
        if (getWidth() != maximumWidth || getHeight() != maximumHeight)
            zapplyBounds(getX(), getY(), maximumWidth, maximumHeight);
        return;
    }
    const int w = juce::jmax(juce::jmin(normalWidth, maximumWidth), 120);
    int x = normalX + w <= maximumWidth ? normalX : maximumWidth - w;
    x = juce::jmax(x, 0);
    const int h = juce::jmax(juce::jmin(normalHeight, maximumHeight), 50);
    int y = normalY + h <= above + maximumHeight ? normalY : above + maximumHeight - h;
    y = juce::jmax(y, 0);
    if (x == normalX && y == normalY && w == normalWidth && h == normalHeight)
        return;
    normalX = x;
    normalY = y;
    normalWidth = w;
    normalHeight = h;
    if (!tiled)
        zapplyBounds(x, y, w, h);
}

void ZBaseTitleBarPanel::ZsetSizeAndPosition(int x, int y, int width, int height)
{
    ZupdateMaximumPanelSize();
    if (x + width > maximumWidth)
    {
        if (maximumWidth - width > 0)
            x = maximumWidth - width;
        else
        {
            width = juce::jmax(maximumWidth, 120);
            x = maximumWidth - width;
        }
    }
    if (y + height > maximumHeight)
    {
        if (maximumHeight - height > 0)
            y = maximumHeight - height;
        else
        {
            height = juce::jmax(maximumHeight, 50);
            y = maximumHeight - height;
        }
    }
    normalX = x;
    normalY = y;
    normalWidth = width;
    normalHeight = height;
    if (maximised)
        zapplyBounds(x, y, maximumWidth, maximumHeight);
    else if (!tiled)
        zapplyBounds(x, y, width, height);
    // A room narrower than the minimum leaves a negative place, which the room check takes to 0.
    ZupdateMaximumPanelSize();
    if (editingAttributes != nullptr && operatingMode == Z_GUI_EDIT_MODE)
    {
        auto& a = *editingAttributes;
        const bool changed = a.x != x || a.y != y || a.width != width || a.height != height;
        a.x = x;
        a.y = y;
        a.width = width;
        a.height = height;
        if (changed)
            ZsetContentModified();
    }
}

// ---- dragging ----

void ZBaseTitleBarPanel::ZtitleDragStartHandler()
{
    if (!hasParent || maximised || tiled)
        return;
    if (scrollWindow != nullptr)
        scrollWindow->setVisible(false);
    dragging = true;
    dragOriginX = normalX;
    dragOriginY = normalY;
}

void ZBaseTitleBarPanel::ZtitleDragEventHandler(int dx, int dy)
{
    if (!hasParent || maximised || tiled || !dragging)
        return;
    int x = dragOriginX + dx / 10 * 10;
    int y = dragOriginY + dy / 10 * 10;
    const int top = parentPanel != nullptr ? parentPanel->ZgetChildOffset() : 2;
    if (x < 0)
        x = 0;
    else if (x + normalWidth > maximumWidth + 2)
        x = maximumWidth + 2 - normalWidth;
    if (y < top)
        y = top;
    else if (y + normalHeight > top + maximumHeight)
        y = top + maximumHeight - normalHeight;
    normalX = x;
    normalY = y;
    zapplyBounds(x, y, normalWidth, normalHeight);
    if (editingAttributes != nullptr && operatingMode == Z_GUI_EDIT_MODE &&
        (editingAttributes->x != x || editingAttributes->y != y))
    {
        editingAttributes->x = x;
        editingAttributes->y = y;
        ZsetContentModified();
    }
    repaint();
}

void ZBaseTitleBarPanel::ZtitleDragEndHandler()
{
    if (!dragging)
        return;
    if (scrollWindow != nullptr)
        scrollWindow->setVisible(true);
    dragging = false;
    dragOriginX = dragOriginY = 0;
    repaint();
}

// ---- tiling ----

void ZBaseTitleBarPanel::ZtilePanel(int count, int position)
{
    if (maximised)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZBaseTitleBarPanel::ZtilePanel: Cannot go to tile mode when in maximized state");
        return;
    }
    if (parentPanel == nullptr || titleBar == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZBaseTitleBarPanel::ZtilePanel: Cannot perform tile for top level");
        return;
    }
    if (count < 2 || count > 4 || position > count || position < 1)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZBaseTitleBarPanel::ZtilePanel: Invalid tile position");
        return;
    }
    tiled = true;
    tileCount = count;
    tilePosition = position;
    titleBar->ZhideButton(Z_TITLE_CLOSE);
    titleBar->ZhideButton(Z_TITLE_MAXIMIZE);
    if (border != nullptr)
        border->setVisible(false);
    ZrepositionTilePanel();
}

void ZBaseTitleBarPanel::ZleaveTileMode()
{
    tiled = false;
    tileCount = tilePosition = 0;
    if (titleBar != nullptr && hasParent)
    {
        titleBar->ZshowButton(Z_TITLE_CLOSE);
        titleBar->ZshowButton(Z_TITLE_MAXIMIZE);
    }
    if (border != nullptr)
        border->setVisible(true);
    zapplyBounds(normalX, normalY, normalWidth, normalHeight);
}

void ZBaseTitleBarPanel::ZrepositionTilePanel()
{
    if (!tiled)
        return;
    const int top = parentPanel != nullptr ? parentPanel->ZgetChildOffset() : ZgetChildOffset();
    int w = 0, h = 0, column = 0, row = 0;
    switch (tileCount)
    {
    case 2:
    case 3:
        if (tilePosition < 1 || tilePosition > tileCount)
            return;
        w = maximumWidth / tileCount;
        h = maximumHeight;
        column = tilePosition - 1;
        break;
    case 4:
        if (tilePosition < 1 || tilePosition > 4)
            return;
        w = maximumWidth / 2;
        h = maximumHeight / 2;
        column = (tilePosition - 1) % 2;
        row = (tilePosition - 1) / 2;
        break;
    default:
        return;
    }
    tileWidth = w;
    tileHeight = h;
    zapplyBounds(2 + column * w, top + row * h, w, h);
}

// ---- layout and drawing ----

void ZBaseTitleBarPanel::resized()
{
    ZupdateMaximumPanelSize();
    if (!maximised && !tiled)
    {
        normalX = getX();
        normalY = getY();
        normalWidth = getWidth();
        normalHeight = getHeight();
    }
    const int w = getWidth(), h = getHeight();
    const int th = ZgetTitleBarHeight();
    if (scrollWindow != nullptr)
        scrollWindow->setBounds(contentLeftInset + 2, th + contentTopInset, w - contentLeftInset - 4,
                                h - (th + contentTopInset) - 2);
    if (titleBar != nullptr)
        titleBar->setBounds(2, 2, w - 4, th);
    if (border != nullptr)
        border->setBounds(0, 0, w, h);
    if (editingAttributes != nullptr && operatingMode == Z_GUI_EDIT_MODE)
    {
        editingAttributes->width = normalWidth;
        editingAttributes->height = normalHeight;
    }
}

void ZBaseTitleBarPanel::paint(juce::Graphics& g)
{
    // The scroll window is transparent: the editor background shows through it.
    g.fillAll(ZGUIConstant::C_editorBackColour);
    if (dragging)
        g.fillAll(juce::Colours::pink.withAlpha((juce::uint8) 0xB2));
    g.setColour(juce::Colours::darkgrey);
    g.drawRect(0, 0, ZgetCurrentWidth(), ZgetCurrentHeight(), 2);
}
