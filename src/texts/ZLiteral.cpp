#include "texts/ZLiteral.h"

juce::String ZLiteral::C_Literal[ZLiteral::C_rowCount * ZLiteral::C_languageCount];

namespace
{
// English texts of the messages in use so far.
const ZTextTable::ZEnglishRow c_literalRows[] = {
    {2, "Invalid Project File. Cannot Open. Please retry with a different file."},
    {12, "Device \""},
    {15, "\" is NOT mapped to a physical device Yet. please map device to a physical device."},
    {25, "Changes will take effect after application is restarted."},
    {47, "Invalid Password. Please retry."},
    {53, "Invalid IP address format. Please retry."},
    {63, "Error removing some control parameter from control object. Please retry."},
    {143, "Invalid TCP/UDP port: must be between 1 - 65535. Please retry."},
    {145, "Max value cannot be smaller than the min value"},
    {146, "Min value cannot be larger than the max value"},
    {64, "Design is too large to fit into the device. Please reduce number of DSP modules."},
    {65, "Parameter count exceed system limit. Count is: "},
    {66, "Meter count exceed system limit. Count is: "},
    {67, "Error Loading Netlist to Device:"},
    {68, "Cannot obtain compiled data for Device:"},
    {69, "Cannot locate design for Device:"},
    {70, "Cannot save design for Device:"},
    {71, "Internal Error. Code="},
    {78, "XML generated from invalid Zadudedi Software:"},
    {79, "Detected VarConsole project file. Will convert it to Zorvan Zadudedi File."},
    {80, "Image File Not Found:"},
    {81, "Image File larger than 2M image size limit, size ="},
    {82, "Error opening image file :"},
    {90, "Component name cannot be empty. Please Retry."},
    {94, "Error Generating DSP module preset data"},
    {125, "Detected some DSP modules are not supported in device: "},
    {126, "\nPlease remove these modules before loading design to device."},
    {130, "Please enter project password"},
    {140, "Error loading design from file. Please retry."},
    {155, "Name already used. Please select a different name."},
    {157, "Error Generating DSP module 3rd party config data"},
    {164, " has reached the maximum: "},
    {192, "Component number of input points has exceed the maximum of :"},
    {193, "Component number of output points has exceed the maximum of :"},
    {211, "Invalid Firmware File Size. Operation Abort."},
    {213, "Invalid Firmware File Type. (Expected->Actual) : "},
    {224, "Dante Output label cannot be empty. Please retry."},
    {225, "Detected duplicate label name for Dante output channels :"},
    {233, "Device Config IP address "},
    {234, " is being used by device "},
    {235, "\n\nPlease enter another IP Address."},
    {236, "Another control protocol has been registered to the same IP address. Protocol registration aborted. "
          "Control may not work on device IP:"},
    {237, "Cannot connect to the device at "},
    {238, "\n This could be because the TCP connection is being held by another application. Please exit any other "
          "control applications and retry."},
    {239, "Cannot start UDP server at IP port:"},
    {260, "Error Loading in design for device. Please retry."},
    {261,
     "The device design is NOT suitable for this type of device. Please select a matching design for this device."},
    {264, "\nCalculated design required MIPs is over the device maximum MIPs\n\nDesign MIPs is "},
    {265,
     "The MIPs required by this design is above the maximum recommended limit and may result in unexpected performance.\n\n\nDo you still want to proceed?"},
    {266, "Design memory requirement is higher than device maximum.\n\nDesign memory : "},
    {267, "Design exceed device limit. Please reduce design and try again."},
    {268, "The MIPs required by this design is above the maximum recommended limit. Cannot load design into device."},
    {270, "Control parameter not supported by 3rd party control protocol."},
    {271, "Control parameter already exists."},
    {273, "Cannot rename control object. Object NOT found."},
    {274, "Control object name cannot be empty. Please retry."},
    {275, "Control object name has already been used. Please select a different name."},
    {282, "Detected another device has Scheduler turn ON.\n\nDo you want to switch the Scheduler to this device?"},
    {283,
     "Detected another device has Project Controller turn ON.\n\nDo you want to switch the Project Controller to this device?"},
    {286, "Project already contain Site Manager device that has scheduler functionality. Cannot turn ON this option."},
    {292, "Parameter data stored in the file does not patch with the current module. Please try again."},
    {351, "IP or gateway or subnet mask address cannot be 0.0.0.0. Please fix the issue and try again."},
    {352, "IP and gateway need to be on the same network segment. Please fix the issue and try again."},
    {356, "Too Many DSP module of type :"},
    {357, ". Please reduce the number of DSP module of this type."},
    {399, "Number of IO pins exceed system limit. Count is: "},
    {401, "Cannot open file : "},
    {402, "No coefficient data available in file! Please select the correct file and retry."},
    {403, "Number of coefficient data is : "},
    {404, " which is larger than the max number of Tap defined in FIR filter. Either increase the number of Tap "
          "or decrease the number of coefficients in file."},
    {412, "The number of analog input channels is limited to a maximum of "},
    {413, "The number of analog output channels is limited to a maximum of "},
    {414, "."},
    {450, "File not found : "},
    {451, "Firmware file does not contain CPU firmware data."},
    {452, "Firmware file does not contain Main board firmware data."},
    {453, "Unsupported device bootID : "},
    {459, "Warning : No project file specified. Project backup will be skipped."},
    {460, "Warning : Project file not found : "},
    {461, "Warning : Project file size : "},
    {462, "Bytes is larger than system supoorted backup size 50MB. Please backup project file manually."},
    {463, "Project backup file okay to be saved."},
    {475, "Firmware file does not contain Front Panel firmware data."},
    {495,
     "Note that the maximum phantom power made available is 100mA for the Tolmar ZQ8, and 75 mA for the ZQ4. Please calculate the total current draw across all phantom power microphones using the microphone specifications and ensure it is below this limitation to prevent power shutdown and possible hardware damage."},
};
} // namespace

juce::String ZLiteral::ZgetLiteral(int id)
{
    return ZTextTable::ZgetText(C_Literal, C_rowCount, id, {});
}

void ZLiteral::ZloadBuiltInTexts()
{
    ZTextTable::ZfillEnglish(C_Literal, C_rowCount, c_literalRows, sizeof(c_literalRows) / sizeof(c_literalRows[0]));
}
