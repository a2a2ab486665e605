#pragma once
// Opens, for a control widget, the application's dialog of a widget dialog ID: 1 new preset,
// 2 and 3 third-party name, 4 third-party command, 5 generic control, 6 native strings.
class ZControlBaseComponent;
class ZGUIControlComponent;

class ZControlDialogOpener
{
public:
    ZControlDialogOpener() = delete;

    // Sets and clears the widgets' opener.
    static void Zinstall();
    static void Zremove();
    // Sets the dialog up for the widget's element and shows it; false when the element does not
    // suit the dialog or the ID names none.
    static bool ZopenDialog(int dialogID, ZGUIControlComponent* widget);
    // Whether the third-party command of the element may be read back and written.
    static void ZcommandAccess(const ZGUIControlComponent& widget, bool& mayRead, bool& mayWrite);
};

// The generic-protocol control dialog (ID 5), defined in the family's folder: set up for the
// control's first target and shown, false when that is no generic-protocol parameter; deleted
// with the application's dialogs.
namespace ZGenericControlDialogs
{
bool Zshow(ZControlBaseComponent& control, int dialogID);
void Zdelete();
} // namespace ZGenericControlDialogs
