/*
 * Holds the main window's commands as constant tables, and answers the questions asked before one
 * of them runs. A row names a gate (who may use it), a way (how it opens) and a target (a window,
 * page or address pattern). The find functions turn a control name, key or button index into a
 * row; gateRefusal tests the gate against the session, commandBuilt looks for the target window,
 * and menuItemEnabled combines the two. resolveAddress and programKind then translate targets and
 * keys into addresses and stored names. Apart from the tables, no state is kept here: each answer
 * is worked out from the session and settings at the time of the call.
 */
#include "shell/corvane_menus.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/page_urls.h"
#include "core/ui/form.h"
#include "platform/browser/site.h"

#include <QUrl>

namespace shell {

using G = Gate;
using W = Way;

// The first text of a row is the menu's key, the second its caption. The first column of
// corvaneMenuItems repeats these keys, so a key changed here must be changed in all its item rows
// too; "kq", for example, gathers the rows from "login" to "kqtsj".
const std::vector<MenuDef>& corvaneMenus() {
    static const std::vector<MenuDef> menus{
        {"files", "文件(&F)"}, {"视图", "视图(&S)"}, {"kq", "考勤(&K)"},     {"yewu", "业务(&Y)"},
        {"cw", "财务(&C)"},    {"user", "用户(&U)"}, {"g", "工具(&G)"},      {"娱乐", "娱乐(&Y)"},
        {"w", "文化(&W)"},     {"sts", "系统"},      {"hh", "帮肋(&H)"},     {"gufnag", "官方网站(&G)"},
    };
    return menus;
}

// Rows marked "placed" are windows that no command of the system opened; they
// stand where their own description or their subsystem puts them.
const std::vector<MenuItemDef>& corvaneMenuItems() {
    // Columns run: menu key, control name, caption, gate, way, target, page address, parent. The
    // page address is filled only on G::NL rows, which thus have both a window and a page. The
    // parent is the control name of a W::Submenu row, and each submenu row stands before its
    // children, as "gxwfd" does before "ffwf". Control names must stay unique over all menus,
    // separators included, because findMenuItem returns the first match. Targets may repeat:
    // "cg_wg_cw" is opened by "cwjs" under G::B1 and by "p_cg_wg_cw" under G::NL.
    static const std::vector<MenuItemDef> items{
        // 文件
        {"files", "c", "重新登录", G::None, W::Command, "c", nullptr, nullptr},
        {"files", "dffscft", "-", G::None, W::Separator, nullptr, nullptr, nullptr},
        {"files", "cfck", "只退出本程序", G::None, W::Command, "cfck", nullptr, nullptr},
        {"files", "rt", "-", G::None, W::Separator, nullptr, nullptr, nullptr},
        {"files", "dj", "待机", G::None, W::Modal, "mydj", nullptr, nullptr},
        {"files", "退出", "退出", G::None, W::Command, "退出", nullptr, nullptr},
        // 视图
        {"视图", "mnuViewToolbar", "工具栏(&T)", G::None, W::Command, "mnuViewToolbar", nullptr, nullptr},
        {"视图", "mnuViewStatusBar", "状态栏(&B)", G::None, W::Command, "mnuViewStatusBar", nullptr, nullptr},
        // 考勤
        {"kq", "login", "登录日志", G::None, W::Child, "userlogin", nullptr, nullptr},
        {"kq", "dk", "员工打卡", G::N2, W::Child, "user_dk", nullptr, nullptr},
        {"kq", "zb", "员工值班", G::None, W::None, nullptr, nullptr, nullptr},
        {"kq", "kkhh", "-", G::None, W::Separator, nullptr, nullptr, nullptr},
        {"kq", "kqtsj", "考勤管理", G::BN, W::Child, "user_kq", nullptr, nullptr},
        // 业务
        {"yewu", "jc", "Quorvel资本进账系统（公开）", G::None, W::Child, "cg_wg_jh2", nullptr, nullptr},
        {"yewu", "j", "Quorvel资本进账系统（不公开）", G::NL, W::Child, "cg_wg_jh", "vn_cg.asp?moduleid=426", nullptr},
        {"yewu", "xi", "云存储", G::NL, W::Child, "cg_wg", "vn_sells.asp?moduleid=426", nullptr},
        {"yewu", "kc", "计划规划系统", G::NL, W::Child, "kcgl", "vn_kc.asp?moduleid=426", nullptr},
        {"yewu", "p_kcphdan", "生成配货单", G::None, W::Child, "kcphdan", nullptr, nullptr},   // placed
        {"yewu", "p_re", "采购订单", G::IB, W::Modal, "re", nullptr, nullptr},                // placed
        {"yewu", "ff", "-", G::None, W::Separator, nullptr, nullptr, nullptr},
        {"yewu", "kdgul1", "典当shop系统", G::None, W::Child, "shop_dian", nullptr, nullptr},
        {"yewu", "p_kehugl", "客户管理", G::None, W::Child, "kehugl", nullptr, nullptr},   // placed
        {"yewu", "tscv1", "-", G::None, W::Separator, nullptr, nullptr, nullptr},
        {"yewu", "wklt", "租赁管理系统", G::None, W::Child, "chuzu", nullptr, nullptr},
        {"yewu", "tg", "-", G::None, W::Separator, nullptr, nullptr, nullptr},
        {"yewu", "gzrw", "*每日记账*", G::None, W::Child, "mrjiz", nullptr, nullptr},
        {"yewu", "dfgd", "-", G::None, W::Separator, nullptr, nullptr, nullptr},
        {"yewu", "dghsb", "月工作上报管理", G::None, W::Top, "user_work2", nullptr, nullptr},
        {"yewu", "cwfss", "日工作上报管理", G::N1, W::Top, "user_work1", nullptr, nullptr},
        {"yewu", "p_cwjswork", "工作上报审核", G::BN, W::Child, "cwjswork", nullptr, nullptr},   // placed
        {"yewu", "fh9h", "-", G::None, W::Separator, nullptr, nullptr, nullptr},
        {"yewu", "ygggz", "员工工资查询", G::None, W::Modal, "yggz2", nullptr, nullptr},
        {"yewu", "fff", "-", G::None, W::Separator, nullptr, nullptr, nullptr},
        {"yewu", "gxwfd", "公司文件库", G::None, W::Submenu, nullptr, nullptr, nullptr},
        {"yewu", "ffwf", "法律法规", G::N1, W::Page, "selectFile.asp?src=法律法规&moduleid=463", nullptr, "gxwfd"},
        {"yewu", "wffd", "常用文件库", G::N1, W::Page, "selectFile.asp?src=常用文件库&moduleid=438", nullptr, "gxwfd"},
        {"yewu", "gdwd", "规章汇集", G::N1, W::Page, "selectFile.asp?src=规章汇集&moduleid=464", nullptr, "gxwfd"},
        {"yewu", "ftp", "公司FTP服务器", G::N1, W::Ftp, nullptr, nullptr, "gxwfd"},
        {"yewu", "ffff", "电子文件归档", G::None, W::Submenu, nullptr, nullptr, nullptr},
        {"yewu", "dtf", "代办业务归档", G::N1, W::Page, "upFile.asp?src=代办业务归档&moduleid=466", nullptr, "ffff"},
        {"yewu", "ffe4f", "审计报告归档", G::N1, W::Page, "upFile.asp?src=审计报告归档&moduleid=467", nullptr, "ffff"},
        {"yewu", "xffe", "验资报告归档", G::N1, W::Page, "upFile.asp?src=验资报告归档&moduleid=468", nullptr, "ffff"},
        {"yewu", "sfbw", "实物资料管理库", G::None, W::Submenu, nullptr, nullptr, nullptr},
        {"yewu", "wffzl", "资料管理", G::None, W::None, nullptr, nullptr, "sfbw"},
        {"yewu", "zffl", "资料分类", G::N1, W::Page, "BooksList.asp?moduleid=469", nullptr, "sfbw"},
        {"yewu", "p_sep1", "-", G::None, W::Separator, nullptr, nullptr, nullptr},
        {"yewu", "p_sale_st", "实体销售", G::None, W::Modal, "sale_st", nullptr, nullptr},   // placed
        {"yewu", "p_chanpin", "产品", G::None, W::Submenu, nullptr, nullptr, nullptr},
        {"yewu", "p_progl", "产品管理", G::None, W::Child, "progl", nullptr, "p_chanpin"},        // placed
        {"yewu", "p_progl2", "产品管理(精简)", G::None, W::Child, "progl2", nullptr, "p_chanpin"}, // placed
        {"yewu", "p_mendian", "门店订单", G::None, W::Submenu, nullptr, nullptr, nullptr},
        {"yewu", "p_shangjia", "商家信息", G::None, W::Modal, "shangjia", nullptr, "p_mendian"},               // placed
        {"yewu", "p_tuijianjilu", "退件记录", G::None, W::Top, "tuijianjilu", nullptr, "p_mendian"},           // placed
        {"yewu", "p_tuijianjulushow", "退件信息", G::None, W::Top, "tuijianjulushow", nullptr, "p_mendian"},   // placed
        {"yewu", "p_cg_js", "账款结算系统", G::None, W::Child, "cg_js", nullptr, "p_mendian"},                 // placed
        {"yewu", "p_xsdj", "销售开单", G::None, W::Top, "xsdj", nullptr, "p_mendian"},                         // placed
        {"yewu", "p_mydel", "已采集订单", G::None, W::Modal, "mydel", nullptr, "p_mendian"},                   // placed
        {"yewu", "p_taobao", "订单采集", G::None, W::Top, "taobao", nullptr, "p_mendian"},                     // placed
        // 财务
        {"cw", "fhgfxzj9", "消费流水系统", G::None, W::Child, "cwlishu", nullptr, nullptr},
        {"cw", "jhgl", "财务结算账号管理系统", G::None, W::Child, "rsjtaobao", nullptr, nullptr},
        {"cw", "dfg555", "-", G::None, W::Separator, nullptr, nullptr, nullptr},
        {"cw", "nyr", "银行卡管理", G::None, W::Child, "bank0", nullptr, nullptr},
        {"cw", "sfdjh", "消费卡管理", G::None, W::Modal, "myjhgl", nullptr, nullptr},
        {"cw", "eeeeeeeeee", "-", G::None, W::Separator, nullptr, nullptr, nullptr},
        {"cw", "zsgr", "尊师贵人支出系统", G::None, W::Child, "zsxt", nullptr, nullptr},
        {"cw", "xxgj3rj", "健康养生支出系统", G::None, W::Child, "jkxt", nullptr, nullptr},
        {"cw", "wok2015", "充电提高支出系统", G::None, W::Child, "tgxt", nullptr, nullptr},
        {"cw", "xxgj3", "生活开销支出系统", G::None, W::Child, "shxt", nullptr, nullptr},
        {"cw", "dfgj", "-", G::None, W::Separator, nullptr, nullptr, nullptr},
        {"cw", "zgkg", "消费账号清单", G::None, W::Modal, "cwgl", nullptr, nullptr},
        {"cw", "cwjs", "财务结算", G::B1, W::Child, "cg_wg_cw", nullptr, nullptr},
        {"cw", "zjjl", "Quorvel资本-收入部分  ", G::None, W::Child, "shouru", nullptr, nullptr},
        {"cw", "jhjx", "Quorvel资本-消费部分", G::None, W::Child, "xiaofei", nullptr, nullptr},
        {"cw", "zcfz", "资产与负债", G::None, W::Child, "zcfz0", nullptr, nullptr},
        {"cw", "p_nyrgl", "计划列表", G::None, W::Child, "nyrgl", nullptr, nullptr},   // placed
        {"cw", "p_sep2", "-", G::None, W::Separator, nullptr, nullptr, nullptr},
        {"cw", "p_cg_wg_cw", "财务结算(网络)", G::NL, W::Child, "cg_wg_cw", "vn_cw.asp?moduleid=426", nullptr},   // placed
        {"cw", "p_cwjs_2", "财务管理", G::None, W::Top, "cwjs_2", nullptr, nullptr},                              // placed
        {"cw", "p_mymoneybank", "银行收入支出统计", G::None, W::Top, "mymoneybank", nullptr, nullptr},                // placed
        {"cw", "p_mymoneybank2", "目录汇总", G::None, W::Top, "mymoneybank2", nullptr, nullptr},                      // placed
        // 用户
        {"user", "usdrg", "用户管理", G::B3, W::Child, "usergluser", nullptr, nullptr},
        {"user", "onusr", "-", G::None, W::Separator, nullptr, nullptr, nullptr},
        {"user", "dna", "个人档案", G::None, W::None, nullptr, nullptr, nullptr},
        {"user", "linf", "-", G::None, W::Separator, nullptr, nullptr, nullptr},
        {"user", "qx", "用户权限", G::N3, W::Child, "userallqx", nullptr, nullptr},
        {"user", "mima", "密码管理", G::N4, W::Child, "userpwd", nullptr, nullptr},
        {"user", "p_usergl", "员工工作综合管理", G::B3, W::Child, "usergl", nullptr, nullptr},   // placed
        // 工具
        {"g", "sdfds", "自动关机", G::None, W::Modal, "pc", nullptr, nullptr},
        {"g", "j3", "记事本", G::None, W::Command, "j3", nullptr, nullptr},
        {"g", "dd", "计算器2", G::None, W::Modal, "jsq", nullptr, nullptr},
        {"g", "ee", "计算器", G::None, W::Child, "scientific", nullptr, nullptr},
        {"g", "reli", "日历", G::None, W::None, nullptr, nullptr, nullptr},
        {"g", "js", "信息检索", G::None, W::Modal, "xxjs", nullptr, nullptr},
        {"g", "xz", "软件卸载", G::None, W::Child, "uninstall_soft", nullptr, nullptr},
        // 娱乐
        {"娱乐", "gy", "格言", G::None, W::Child, "erverday", nullptr, nullptr},
        {"娱乐", "ling3", "-", G::None, W::Separator, nullptr, nullptr, nullptr},
        {"娱乐", "音乐", "我的音乐", G::None, W::Child, "music", nullptr, nullptr},
        {"娱乐", "myshpin", "我的视频", G::None, W::Child, "myvedio", nullptr, nullptr},
        {"娱乐", "ptho", "tv", G::None, W::Child, "tv", nullptr, nullptr},
        {"娱乐", "binfd", "-", G::None, W::Separator, nullptr, nullptr, nullptr},
        {"娱乐", "sctv", "sctv", G::None, W::Child, "sctvf", nullptr, nullptr},
        {"娱乐", "tv2", "总控tv", G::None, W::Top, "zktv", nullptr, nullptr},
        {"娱乐", "tjyl", "MP3", G::None, W::Child, "mp3", nullptr, nullptr},
        {"娱乐", "p_myphoto", "相册", G::None, W::Child, "myphoto", nullptr, nullptr},   // placed
        {"娱乐", "p_photo", "网络相册", G::None, W::Child, "photo", nullptr, nullptr},    // placed
        // 文化
        {"w", "menu71", "文化经验总结(&C)", G::None, W::Child, "whzj", nullptr, nullptr},
        {"w", "cl", "tavorinq_云存储", G::None, W::Child, "cloud", nullptr, nullptr},
        {"w", "line32", "-", G::None, W::Separator, nullptr, nullptr, nullptr},
        {"w", "menu73", "家族文化(&V)", G::None, W::Command, "menu73", nullptr, nullptr},
        {"w", "p_sep_notebooks", "-", G::None, W::Separator, nullptr, nullptr, nullptr},
        {"w", "p_zj", "传记记录", G::None, W::Top, "zj", nullptr, nullptr},                      // placed
        {"w", "p_myeverdaylife", "生活信息管理", G::None, W::Top, "myeverdaylife", nullptr, nullptr},   // placed
        // 系统
        {"sts", "s", "账套管理", G::B1, W::Child, "createxiangmu", nullptr, nullptr},
        {"sts", "mlgl", "目录管理", G::B1, W::Modal, "prfl", nullptr, nullptr},
        {"sts", "ert7hgg", "-", G::None, W::Separator, nullptr, nullptr, nullptr},
        {"sts", "wggl2012", "网站管理", G::B0, W::Top, "websitegl", nullptr, nullptr},
        {"sts", "dfgjjj", "-", G::None, W::Separator, nullptr, nullptr, nullptr},
        {"sts", "xinsh", "系统设置", G::B1, W::Top, "system", nullptr, nullptr},
        {"sts", "xxtogj", "事件提醒", G::None, W::Modal, "tx_work", nullptr, nullptr},
        {"sts", "软件启动", "软件启动", G::None, W::Modal, "softqd", nullptr, nullptr},
        {"sts", "fgh765fgh", "-", G::None, W::Separator, nullptr, nullptr, nullptr},
        {"sts", "gdss", "数据管理", G::None, W::Child, "hdbm", nullptr, nullptr},
        {"sts", "dag", "数据更新", G::B2, W::Child, "mydata2", nullptr, nullptr},
        {"sts", "p_update1_update", "系统升级", G::None, W::Child, "update1_update", nullptr, nullptr},   // placed
        {"sts", "p_mydata", "数据管理(字段批量修改)", G::B1, W::Child, "mydata", nullptr, nullptr},   // placed
        {"sts", "ghf564fddg", "-", G::None, W::Separator, nullptr, nullptr, nullptr},
        {"sts", "iis", "iis 设置", G::None, W::Top, "oa2", nullptr, nullptr},
        {"sts", "p_sep3", "-", G::None, W::Separator, nullptr, nullptr, nullptr},
        {"sts", "p_ztgl", "账套管理(网页)", G::BN, W::Modal, "ztgl", nullptr, nullptr},     // placed
        {"sts", "p_prcpcj", "产品采集", G::None, W::Top, "prcpcj", nullptr, nullptr},       // placed
        {"sts", "p_vnie", "Vennaro系统", G::None, W::Child, "vnie", nullptr, nullptr},      // placed
        {"sts", "p_ftp", "公司文件库", G::None, W::Child, "ftp", nullptr, nullptr},         // placed
        {"sts", "p_wg", "业务系统", G::None, W::Child, "wg", nullptr, nullptr},             // placed
        {"sts", "p_htmldo", "业务管理", G::None, W::Top, "htmldo", nullptr, nullptr},       // placed
        {"sts", "p_messages", "短信平台", G::None, W::Top, "messages", nullptr, nullptr},   // placed
        {"sts", "p_bbs", "业务论坛", G::None, W::Child, "bbs", nullptr, nullptr},           // placed
        {"sts", "p_tongzhi", "通知", G::None, W::Child, "tongzhi", nullptr, nullptr},       // placed
        {"sts", "p_dingda", "商城登录", G::None, W::Top, "dingda", nullptr, nullptr},       // placed
        // 帮肋
        {"hh", "whvn2", "外网Vennaro", G::M2, W::Top, "tavqel", nullptr, nullptr},
        {"hh", "p_kelvo", "B/S Vennaro", G::M2, W::Top, "kelvo", nullptr, nullptr},         // placed
        {"hh", "wsss", "网上Vennaro", G::M3, W::Child, "weboa", nullptr, nullptr},
        {"hh", "h", "帮肋信息", G::Code, W::Child, "myvedio2", nullptr, nullptr},
        {"hh", "eewfa", "-", G::None, W::Separator, nullptr, nullptr, nullptr},
        {"hh", "fahuo2s", "发货终端", G::None, W::Top, "fahuo2", nullptr, nullptr},
        {"hh", "ggg", "-", G::None, W::Separator, nullptr, nullptr, nullptr},
        {"hh", "heslp", "关于", G::None, W::Child, "frmAbout", nullptr, nullptr},
        // 官方网站
        {"gufnag", "站点1", "站点1", G::None, W::Desktop, "site1:/", nullptr, nullptr},
        {"gufnag", "站点2", "站点2", G::None, W::Desktop, "site2:/", nullptr, nullptr},
        {"gufnag", "站点3", "站点3", G::None, W::Desktop, "site1:/cloud_disklist.asp", nullptr, nullptr},
    };
    return items;
}

const std::vector<ToolButtonDef>& corvaneToolButtons() {
    // The leading number is the button's identity, not its position: the rows run 2, 4, 6 up to
    // 26, and the item and picture tables refer to a button by it. Renumbering a button therefore
    // means changing three tables together.
    static const std::vector<ToolButtonDef> buttons{
        {2, "通讯", "电话本", "电话本", 6, true, W::Modal, "lx"},
        {4, "提醒", "", "每日提醒", 32, false, W::Child, "everday"},
        {6, "办公", "", "", 16, false, W::Child, "mrjiz"},
        {8, "记事", "", "", 13, false, W::Child, "rjgl2019"},
        {10, "MyIE", "", "", 17, true, W::Child, "myie"},
        {12, "规划", "", "", 14, false, W::Child, "gh"},
        {14, "记账", "", "", 10, true, W::Child, "cg_wg_jh2"},
        {16, "任务", "", "任务", 5, true, W::Child, "rw2024"},
        {18, "投资", "", "", 20, true, W::Child, "bbtg"},
        {20, "打印", "", "", 39, true, W::Modal, "yongtong2010a"},
        {22, "服务器", "服务器", "", 25, true, W::Top, "server1"},
        {24, "工具箱", "工具箱", "", 22, true, W::Modal, "tool1"},
        {26, "下载", "软件", "", 19, true, W::Browser, "site1:/download_tavorinq_com/index.asp"},
    };
    return buttons;
}

const std::vector<ToolMenuItemDef>& corvaneToolMenuItems() {
    // The first column is the button the item hangs under, the third its key. The key has to be
    // unique over all buttons, since findToolMenuItem is not told the button. The optional second
    // text is not a key: "web版" stands there in a row of button 14, whose key is "本地采集", while the
    // row whose key is "web版" belongs to button 18. The blank at the end of "其他数据源服务器 " is part of
    // that key, and the picture table repeats it.
    static const std::vector<ToolMenuItemDef> items{
        {2, nullptr, "电话本", W::Modal, "lx"},
        {2, nullptr, "员工通讯录", W::None, nullptr},
        {10, "site1host", "增加", W::Browser, "site1:"},
        {10, nullptr, "kelvoweb", W::Browser, "site2:"},
        {10, nullptr, "qh", W::Browser, "site2:/kelvoweb/index.asp"},
        {14, "web版", "本地采集", W::Browser, "server:/office_oa_work/index.asp"},
        {14, nullptr, "销售额", W::Child, "mrjiz"},
        {18, nullptr, "数据管理", W::Child, "hdbm"},
        {18, "期货开仓", "计算公式", W::Child, "jgjs"},
        {18, nullptr, "定价器", W::Modal, "djq"},
        {18, nullptr, "web版", W::Browser, "site1:/office_oa_work/tz.asp"},
        {18, "宝贝起名", "关键词", W::Top, "bbtggjc"},
        {18, nullptr, "投资经验", W::Child, "tzjy"},
        {20, nullptr, "快递查询", W::ToolBrowser, "parcel:"},
        {20, nullptr, "申通快递", W::Modal, "stokd1"},
        {20, nullptr, "圆通快递", W::Modal, "yongtong2010a"},
        {20, nullptr, "EMS", W::Modal, "EMS2010"},
        {20, nullptr, "顺丰快递", W::Modal, "SF2010"},
        {20, nullptr, "韵达快递", W::Modal, "yd2010"},
        {20, nullptr, "中通快递", W::Modal, "zt2010"},
        {20, nullptr, "快递单管理", W::Modal, "kdgl"},
        {20, nullptr, "电子商务面单", W::Modal, "wgprinter"},   // placed: nothing else opens the early waybill window
        {22, "1号服务器：视频数据源服务器 ", "视频数据源服务器", W::Top, "s1"},
        {22, "2号服务器：图片数据源服务器", "图片数据源服务器", W::Top, "server1"},
        {22, "3号服务器：其他数据源服务器 ", "其他数据源服务器 ", W::None, nullptr},
        {24, nullptr, "优惠券", W::Modal, "tool1"},
        {24, nullptr, "物流查询", W::ToolBrowser, "parcel:"},
        {24, nullptr, "产品查询", W::Modal, "cpcx"},
        {24, nullptr, "退件查询", W::Modal, "thcx"},
        {24, nullptr, "快递分配", W::Modal, "kcname"},
        {24, nullptr, "读取txt", W::Modal, "zhuanhua"},
        {24, nullptr, "导入订单", W::Ask, "dr"},   // placed: the order import's own description asks for it
        {26, nullptr, "QQ", W::Program, nullptr},
        {26, nullptr, "旺旺", W::Program, nullptr},
        {26, nullptr, "api", W::Program, nullptr},
        {26, nullptr, "网店管家", W::Program, nullptr},
        {26, nullptr, "ps", W::Program, nullptr},
        {26, nullptr, "播放器", W::Program, nullptr},
        {26, nullptr, "其他1", W::Program, nullptr},
        {26, nullptr, "其他2", W::Program, nullptr},
        {26, nullptr, "其他3", W::Program, nullptr},
        {26, nullptr, "远程控制", W::Remote, nullptr},
    };
    return items;
}

// Beside the two toolbar tables: what each face and item shows, so the
// picture says what the command does.
const std::vector<ToolPictureDef>& corvaneToolPictures() {
    // A null key stands for the face of the button itself, other rows for the item with that key.
    // Each button and each item of the two toolbar tables has its row here, so a new command needs
    // one as well. Icon names carry neither folder nor extension; toolPicture adds both.
    static const std::vector<ToolPictureDef> pictures{
        {2, nullptr, "x-office-address-book"},           // 通讯
        {2, "电话本", "x-office-address-book"},
        {2, "员工通讯录", "system-users"},
        {4, nullptr, "appointment-soon"},                // 提醒
        {6, nullptr, "applications-office"},             // 办公
        {8, nullptr, "accessories-text-editor"},         // 记事
        {10, nullptr, "web-browser"},                    // MyIE
        {10, "增加", "emblem-web"},
        {10, "kelvoweb", "emblem-web"},
        {10, "qh", "emblem-web"},
        {12, nullptr, "x-office-calendar"},              // 规划
        {14, nullptr, "x-office-spreadsheet"},           // 记账
        {14, "本地采集", "applications-internet"},
        {14, "销售额", "x-office-spreadsheet"},
        {16, nullptr, "task-due"},                       // 任务
        {18, nullptr, "x-office-presentation"},          // 投资
        {18, "数据管理", "drive-harddisk"},
        {18, "计算公式", "accessories-calculator"},
        {18, "定价器", "accessories-calculator"},
        {18, "web版", "applications-internet"},
        {18, "关键词", "system-search"},
        {18, "投资经验", "x-office-document"},
        {20, nullptr, "document-print"},                 // 打印
        {20, "快递查询", "edit-find"},
        {20, "申通快递", "document-print"},
        {20, "圆通快递", "document-print"},
        {20, "EMS", "document-print"},
        {20, "顺丰快递", "document-print"},
        {20, "韵达快递", "document-print"},
        {20, "中通快递", "document-print"},
        {20, "快递单管理", "folder-documents"},
        {20, "电子商务面单", "document-print"},
        {22, nullptr, "network-server"},                 // 服务器
        {22, "视频数据源服务器", "video-x-generic"},
        {22, "图片数据源服务器", "image-x-generic"},
        {22, "其他数据源服务器 ", "network-server"},
        {24, nullptr, "applications-utilities"},         // 工具箱
        {24, "优惠券", "emblem-favorite"},
        {24, "物流查询", "edit-find"},
        {24, "产品查询", "system-search"},
        {24, "退件查询", "edit-undo"},
        {24, "快递分配", "mail-forward"},
        {24, "读取txt", "text-x-generic"},
        {24, "导入订单", "document-open"},
        {26, nullptr, "folder-download"},                // 下载
        {26, "QQ", "user-available"},
        {26, "旺旺", "call-start"},
        {26, "api", "application-x-executable"},
        {26, "网店管家", "emblem-package"},
        {26, "ps", "applications-graphics"},
        {26, "播放器", "multimedia-player"},
        {26, "其他1", "application-x-executable"},
        {26, "其他2", "application-x-executable"},
        {26, "其他3", "application-x-executable"},
        {26, "远程控制", "preferences-desktop-remote-desktop"},
    };
    return pictures;
}

// Looks for the row with this button and this key. A null key matches only the row with a null
// key, so (4, nullptr) gives ":/icons/appointment-soon.png" and (2, "员工通讯录") gives
// ":/icons/system-users.png". The match is exact, blanks included, and a pair without a row gives
// an empty string.
QString toolPicture(int button, const char* key) {
    const QString k = key ? QString::fromUtf8(key) : QString();
    for (const auto& p : corvaneToolPictures())
        if (p.button == button && (key ? p.key && QString::fromUtf8(p.key) == k : !p.key))
            return QStringLiteral(":/icons/") + QString::fromUtf8(p.icon) + QStringLiteral(".png");
    return QString();
}

// Compares control names as decoded UTF-8, since many of them are Chinese. The pointer leads into
// the constant table, so it stays valid while the program runs and must not be deleted; an unknown
// name gives nullptr, which the caller has to expect.
const MenuItemDef* findMenuItem(const QString& name) {
    for (const auto& i : corvaneMenuItems())
        if (QString::fromUtf8(i.name) == name) return &i;
    return nullptr;
}
// Finds an item by its key alone, whichever button it hangs under. Pass the key from the third
// column, not the optional text beside it: "期货开仓" finds nothing, "计算公式" finds the row that opens
// "jgjs".
const ToolMenuItemDef* findToolMenuItem(const QString& key) {
    for (const auto& i : corvaneToolMenuItems())
        if (QString::fromUtf8(i.key) == key) return &i;
    return nullptr;
}
// Searches by the row's own number instead of indexing the vector: 2 is the first row, and an odd
// number gives nullptr.
const ToolButtonDef* findToolButton(int index) {
    for (const auto& b : corvaneToolButtons())
        if (b.index == index) return &b;
    return nullptr;
}

// An empty optional means the gate lets the user pass; a filled one means refused and holds the
// message. The message itself can be empty (G::B0), so callers must test whether the optional has
// a value and not whether the text is empty. Only the answer is given here; showing the message is
// left to the caller.
std::optional<QString> gateRefusal(Gate g) {
    // The session is read on each call, so the same gate can answer differently after a new login
    // or a lost connection. An answer should not be kept for later.
    const core::Session& s = core::session();
    const bool net = s.NetLoggedIn == 1;
    // This is the role text, and it is a separate value from IsBoss. The B gates use the text,
    // while M2, M3 and IB use IsBoss, so exchanging one for the other would change who passes.
    const bool boss = s.UserRole == QStringLiteral("BOSS");
    // Shared by N3, B1 and BN. It names both causes, no connection or not an administrator, so it
    // fits whichever test failed; a change of wording shows up under all three gates.
    const QString noData = QStringLiteral("没有联网不能数据管理!!! 或者您不是系统管理员");
    const QString notOpened = QStringLiteral("登录失败，您未了开通此功能！");
    // Turns a passed test into an empty optional and a failed one into its text. The first
    // argument is the condition for passing, not for refusing.
    auto refuse = [](bool pass, const QString& text) -> std::optional<QString> {
        if (pass) return std::nullopt;
        return text;
    };
    switch (g) {
    case G::None:
    // G::Code passes here just like G::None. The difference between them shows in menuItemEnabled,
    // where a Code row stays enabled without its window and a None row does not.
    case G::Code: return std::nullopt;
    case G::N1:
    // NL refuses exactly as N1 does. It is a gate of its own because menuItemEnabled treats it
    // differently away from the local network.
    case G::NL: return refuse(net, QStringLiteral("没有联网 "));
    case G::N2: return refuse(net, QStringLiteral("没有联网 无法打卡!!! "));
    case G::N3: return refuse(net, noData);
    case G::N4: return refuse(net, QStringLiteral("您没有联接网络，无法更新密码。。。"));
    case G::B1: return refuse(boss, noData);
    case G::B2: return refuse(boss, QStringLiteral("没有联网不能数据管理!!!"));
    case G::B3: return refuse(boss, QStringLiteral("没有接网或者您没有权限!!!"));
    // The one gate that refuses without words: the optional is filled, but with an empty text.
    // menuItemEnabled relies on this difference.
    case G::B0: return refuse(boss, QString());
    // Both conditions are needed, so a BOSS whose NetLoggedIn is not 1 is refused, and so is a
    // connected user with another role.
    case G::BN: return refuse(boss && net, noData);
    // Either condition is enough: the user's own mode reads "开通", or IsBoss is not zero. M3 does
    // the same with UserWebMode in place of UserBsMode.
    case G::M2: return refuse(s.UserBsMode == QStringLiteral("开通") || s.IsBoss != 0, notOpened);
    case G::M3: return refuse(s.UserWebMode == QStringLiteral("开通") || s.IsBoss != 0, notOpened);
    case G::IB: return refuse(s.IsBoss != 0, QStringLiteral("没有接网或者您没有权限!!!"));
    }
    // Reached only by a value that has no case above, and it lets the command through. A new gate
    // therefore needs its own case before a row uses it.
    return std::nullopt;
}

// Only this exact text counts as local; any other value, an empty one included, counts as outside.
// The text must stay the same as the one stored in DataNetwork.
bool onLocalNetwork() { return core::session().DataNetwork == QStringLiteral("内部局域网"); }

// Child, Modal, Top and Ask name a window in their target, so the answer is whether a window of
// that name is built; a null target gives false. The other ways have no window to look up here and
// give true, W::None among them.
bool commandBuilt(Way way, const char* target) {
    switch (way) {
    case W::Child:
    case W::Modal:
    case W::Top:
    case W::Ask: return target && ui::windowBuilt(QString::fromUtf8(target));
    default: return true;
    }
}

// Decides whether a menu item can be clicked: either it has something to run, or the click would
// at least bring a refusal message. The tests go from the general case to the exceptions, and
// those after the first concern only rows whose window is not built.
bool menuItemEnabled(const MenuItemDef& item) {
    if (commandBuilt(item.way, item.target)) return true;
    if (item.gate == G::Code) return true;
    // NL rows also carry a page address, so away from the local network they do not hang on their
    // window. On the local network they go on to the tests below like other gated rows.
    if (item.gate == G::NL && !onLocalNetwork()) return true;
    // With no gate there is neither a window to open nor a message to give, so the item is
    // disabled.
    if (item.gate == G::None) return false;
    const auto refusal = gateRefusal(item.gate);
    // Without its window, a gated item stays enabled only while its gate refuses with a text. If
    // "usergluser" were not built, "usdrg" (G::B3) would be enabled for an ordinary user, who gets
    // the message, and disabled for a BOSS, who passes the gate and would find nothing behind it.
    // "wggl2012" (G::B0) would be disabled for both, as its refusal has no text.
    return refusal && !refusal->isEmpty();
}

// Turns the address patterns of the tables into real addresses. The part before the colon picks
// the configured site and the rest is the page on it: "site1:/cloud_disklist.asp" asks sitePage
// for "/cloud_disklist.asp" on site1, and a bare "site1:" passes an empty page. A pattern that
// fits no test comes back unchanged, so a misspelt prefix is returned as if it were an address.
std::optional<QString> resolveAddress(const QString& pattern) {
    // Gives just the host name of site1, not an address to open. Without a usable setting the
    // result is an empty string inside a filled optional, so it still has a value.
    if (pattern == QStringLiteral("site1host")) return QUrl(browser::siteBaseOf(core::setting(u"sites/site1")).value_or(QString())).host();
    if (pattern.startsWith(QStringLiteral("site1:"))) return browser::sitePage(core::settingSite(u"sites/site1"), pattern.mid(6));
    if (pattern.startsWith(QStringLiteral("site2:"))) return browser::sitePage(core::settingSite(u"sites/site2"), pattern.mid(6));
    // The number given to mid() is the length of the prefix with its colon: seven for "server:",
    // six for the two site prefixes. A changed prefix needs a changed number, or the page loses a
    // character or keeps the colon.
    if (pattern.startsWith(QStringLiteral("server:"))) return browser::sitePage(core::serverSite(), pattern.mid(7));
    // Compared as a whole, unlike the prefixes above, so text after "parcel:" would make it fall
    // through to the last line.
    if (pattern == QStringLiteral("parcel:")) return core::ParcelTrackingPageUrl();
    return pattern;
}

// Maps the key of a W::Program item to the name its program is stored under; these nine keys are
// exactly the W::Program rows of button 26. The names cannot be built by adding one ending: "其他1"
// gets "10086", which gives "其他110086", but "其他2" and "其他3" get "110086". Keep them letter for
// letter, as a changed name would no longer match what is already stored.
QString programKind(const QString& key) {
    static const QHash<QString, QString> kinds{
        {QStringLiteral("QQ"), QStringLiteral("QQ10086")},
        {QStringLiteral("旺旺"), QStringLiteral("旺旺10086")},
        {QStringLiteral("api"), QStringLiteral("api10086")},
        {QStringLiteral("网店管家"), QStringLiteral("网店管家10086")},
        {QStringLiteral("ps"), QStringLiteral("ps10086")},
        {QStringLiteral("播放器"), QStringLiteral("播放器10086")},
        {QStringLiteral("其他1"), QStringLiteral("其他110086")},
        {QStringLiteral("其他2"), QStringLiteral("其他2110086")},
        {QStringLiteral("其他3"), QStringLiteral("其他3110086")},
    };
    // A key without an entry, such as "远程控制", which has a way of its own, gives an empty string.
    return kinds.value(key);
}

// The question for the W::Ask way, which only "导入订单" uses. It warns that the import downloads
// product pictures into folders of the server, so the machine in use has to be that server. Only
// the text comes from here; asking, and stopping on a no, is up to the caller.
QString importOrdersQuestion() {
    return QStringLiteral("确认要操作？ 此功能会下载货号产品图片到服务器相应文件夹内，请保证所在机器为服务器！否则请不要操作，否则，货号无法正常显示或者操作！");
}

} // namespace shell
