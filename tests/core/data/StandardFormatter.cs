// The save files as the .NET binary formatter sees them. Built with Mono (mcs) by
// StandardFormatterTest, and once by hand to make the fixtures formatter-user.data and
// formatter-friend.data:
//   mcs -out:Quarterturn.exe StandardFormatter.cs
//   mono Quarterturn.exe make formatter-user.data formatter-friend.data
//   mono Quarterturn.exe read FILE        prints the record, one field a line
// The assembly is named Quarterturn 1.0.0.0 so that the formatter binds the files' types to these.
using System;
using System.Collections;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
[assembly: AssemblyVersion("1.0.0.0")]

[Serializable]
public struct ObscuredInt {
    public int cryptoKey;
    public int hiddenValue;
    public int Value { get { return hiddenValue ^ cryptoKey; } }
    public static ObscuredInt Of(int value, int key) { ObscuredInt o; o.cryptoKey = key; o.hiddenValue = value ^ key; return o; }
}

[Serializable]
public class UserData {
    public bool _isFBLogin; public string _accessToken; public string _username; public string _avatarUrl;
    public ObscuredInt _energy, _scoin, _usedScoin, _earnScoin;
    public ArrayList _skinPurchaseIndexList; public int _selectedSkinIndex; public bool _isBGMOn; public bool _isSFXOn;
    public double _energyStartSeconds; public int _hightestLevel; public ArrayList _mapsData; public bool _wasPlayedTutorial;
    public bool WasShowDied { get; set; }
    public bool CompleteBeginTutorial { get; set; }
    public bool CompleteTutorialPhase1 { get; set; }
    public bool CompleteTutorialPhase1_2 { get; set; }
    public bool CompleteTutorialPhase2 { get; set; }
    public bool CompleteTutorialPhase3 { get; set; }
    public bool CompleteTutorialPhase4 { get; set; }
    public bool CompleteTutorialPhase5 { get; set; }
    public bool CompleteToolkitTutorial { get; set; }
    public int _foodEat, _reverseFoodEat, _shieldEat, _died;
}

[Serializable]
public class FriendData {
    public int _version = 1; public string _strCoinInvitedFriends = ""; public string _strManaInvitedFriends = "";
    public ArrayList _coinInvitedFriends = new ArrayList(); public ArrayList _manaInvitedFriends = new ArrayList();
    public bool _isDirty;
}

public static class Program {
    static string Show(object value) { return value == null ? "null" : value + ":" + value.GetType().Name; }

    static void Print(UserData u) {
        Console.WriteLine("IsFBLogin=" + u._isFBLogin);
        Console.WriteLine("AccessToken=" + Show(u._accessToken));
        Console.WriteLine("Username=" + Show(u._username));
        Console.WriteLine("AvatarUrl=" + Show(u._avatarUrl));
        Console.WriteLine("Energy=" + u._energy.Value);
        Console.WriteLine("Scoin=" + u._scoin.Value);
        Console.WriteLine("UsedScoin=" + u._usedScoin.Value);
        Console.WriteLine("EarnScoin=" + u._earnScoin.Value);
        Console.Write("SkinPurchasedIndexList=");
        foreach (object x in u._skinPurchaseIndexList) Console.Write(Show(x) + " ");
        Console.WriteLine();
        Console.WriteLine("SelectedSkinIndex=" + u._selectedSkinIndex);
        Console.WriteLine("BGMOn=" + u._isBGMOn);
        Console.WriteLine("SFXOn=" + u._isSFXOn);
        Console.WriteLine("EnergyStartSeconds=" + u._energyStartSeconds.ToString("R"));
        Console.WriteLine("HightestLevel=" + u._hightestLevel);
        foreach (Hashtable h in u._mapsData)
            Console.WriteLine("MapsData=" + Show(h["level_id"]) + " " + Show(h["score"]) + " " + Show(h["star"]));
        Console.WriteLine("WasPlayedTutorial=" + u._wasPlayedTutorial);
        Console.WriteLine("Flags=" + u.WasShowDied + u.CompleteBeginTutorial + u.CompleteTutorialPhase1 + u.CompleteTutorialPhase1_2 +
                          u.CompleteTutorialPhase2 + u.CompleteTutorialPhase3 + u.CompleteTutorialPhase4 + u.CompleteTutorialPhase5 +
                          u.CompleteToolkitTutorial);
        Console.WriteLine("Counts=" + u._foodEat + " " + u._reverseFoodEat + " " + u._shieldEat + " " + u._died);
    }

    static void Print(FriendData f) {
        Console.WriteLine("Version=" + f._version);
        Console.WriteLine("Coin=" + f._strCoinInvitedFriends);
        Console.WriteLine("Mana=" + f._strManaInvitedFriends);
        Console.WriteLine("Lists=" + f._coinInvitedFriends.Count + " " + f._manaInvitedFriends.Count);
    }

    public static int Main(string[] args) {
        var formatter = new BinaryFormatter();
        if (args.Length == 2 && args[0] == "read") {
            using (var s = File.OpenRead(args[1])) {
                object o = formatter.Deserialize(s);
                if (o is UserData) Print((UserData)o); else Print((FriendData)o);
            }
            return 0;
        }
        if (args.Length == 3 && args[0] == "make") {
            var u = new UserData();
            u._accessToken = ""; u._username = "Bo"; u._avatarUrl = null;
            u._energy = ObscuredInt.Of(4, 0x1234567); u._scoin = ObscuredInt.Of(250, -99);
            u._usedScoin = ObscuredInt.Of(50, 7); u._earnScoin = ObscuredInt.Of(300, 0);
            u._skinPurchaseIndexList = new ArrayList { 0, 4, 2 };
            u._selectedSkinIndex = 4; u._isBGMOn = true; u._isSFXOn = false;
            u._energyStartSeconds = 1712345678.25; u._hightestLevel = 3;
            u._mapsData = new ArrayList();
            for (int i = 1; i <= 3; i++) { var h = new Hashtable(); h["level_id"] = i; h["score"] = 1000 * i; h["star"] = i; u._mapsData.Add(h); }
            var fromServer = new Hashtable(); fromServer["level_id"] = "4"; fromServer["score"] = (long)4500; fromServer["star"] = "2";
            u._mapsData.Add(fromServer);
            u._wasPlayedTutorial = true; u.CompleteBeginTutorial = true; u.CompleteTutorialPhase1 = true; u.CompleteToolkitTutorial = true;
            u._foodEat = 31; u._reverseFoodEat = 2; u._shieldEat = 1; u._died = 12;
            using (var s = File.Create(args[1])) formatter.Serialize(s, u);
            var f = new FriendData();
            f._strCoinInvitedFriends = "u1,u2"; f._strManaInvitedFriends = "u3";
            f._coinInvitedFriends.Add("u1"); f._coinInvitedFriends.Add("u2"); f._manaInvitedFriends.Add("u3");
            using (var s = File.Create(args[2])) formatter.Serialize(s, f);
            return 0;
        }
        Console.Error.WriteLine("usage: make USER FRIEND | read FILE");
        return 2;
    }
}
